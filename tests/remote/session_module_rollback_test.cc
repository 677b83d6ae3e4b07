// SessionModule::end_call against the stand-in: what a method leaves open is
// rolled back before the connection goes back to the pool.

#include <gtest/gtest.h>

#include <chrono>

#include "db/connection.h"
#include "db/connection_pool.h"
#include "db/database_error.h"
#include "db/fault_switch.h"
#include "recording_log.h"
#include "remote/session_module.h"
#include "support/seeded_rows.h"
#include "support/standin.h"

namespace {

// The pool builds every connection with the fixture's fault switch attached, so a test can make a
// later statement on the module's connection throw DatabaseError.
class SessionModuleRollback : public testing::Test {
 protected:
  void insert(db::Connection& connection) { movements_.insert(connection); }
  long rows() { return movements_.count(); }

  test_support::ExampleMovements movements_;
  db::FaultSwitch fault_;  // outlives the pool's connection
  db::ConnectionPool pool_{test_support::standin_settings(), 1, std::chrono::seconds(5),
                           [this](const db::ConnectionSettings& settings) {
                             auto connection = std::make_unique<db::Connection>(settings);
                             connection->set_fault_switch(&fault_);
                             return connection;
                           }};
  remote_test::RecordingLog log_;
  remote::ServiceOptions options_;
};

TEST_F(SessionModuleRollback, EndCallRollsBackWhatAFailedMethodLeftOpen) {
  remote::SessionModule module(pool_, log_.sink(), options_);
  {
    // A method that opened a transaction by hand and died on its second statement.
    db::Connection& connection = module.connection();
    connection.begin_transaction();
    insert(connection);
    // The switch is armed only after the first insert, so the transaction already holds one row
    // when the second insert throws.
    fault_.fail_at(1);
    EXPECT_THROW(insert(connection), db::DatabaseError);
  }
  // A row count of zero afterwards can only hold if end_call rolled back the transaction the
  // method left open.
  module.end_call();
  EXPECT_EQ(rows(), 0) << "the first insert must not survive the call";

  // fail_at(0) is what lets the following insert succeed, as the expected count of one shows.
  fault_.fail_at(0);
  db::Connection& next_call = module.connection();
  EXPECT_FALSE(next_call.in_transaction()) << "the next call gets a clean connection";
  insert(next_call);
  module.end_call();
  EXPECT_EQ(rows(), 1) << "back in automatic commit";
}

// A commit that throws leaves the transaction open. end_call must still undo the inserted row and
// then hand out a connection that is not in a transaction.
TEST_F(SessionModuleRollback, AFailingCommitIsRolledBackToo) {
  remote::SessionModule module(pool_, log_.sink(), options_);
  db::Connection& connection = module.connection();
  connection.begin_transaction();
  insert(connection);
  fault_.fail_at(1);
  EXPECT_THROW(connection.commit(), db::DatabaseError);
  module.end_call();
  EXPECT_EQ(rows(), 0);
  fault_.fail_at(0);
  EXPECT_FALSE(module.connection().in_transaction());
  module.end_call();
}

}  // namespace
