/*
 * Tests db::FaultSwitch on its own and attached to a Connection. before() counts each operation
 * and records its text in seen(). It throws a DatabaseError on the operation whose count, starting
 * at 1, equals the number given to fail_at. fail_at also restarts the count, and 0 fails nothing.
 * Once attached with set_fault_switch, the connection calls before() ahead of its inserts, commits
 * and procedure calls, so the chosen operation throws before it runs. A watcher set with watch()
 * sees each step, plus a "COMMIT concluído" notice once a commit has completed.
 */
#include "db/fault_switch.h"

#include <gtest/gtest.h>

#include "db/connection.h"
#include "db/database_error.h"
#include "db/transaction.h"
#include "support/seeded_rows.h"
#include "support/standin.h"

namespace {

TEST(FaultSwitch, CountsEveryOperationAndFailsOnlyTheChosenOne) {
  db::FaultSwitch fault;
  // With 3, the Query and the Execute pass and the Commit, the third call to before(), throws.
  fault.fail_at(3);
  fault.before(db::Operation::Query, "SELECT 1");
  fault.before(db::Operation::Execute, "UPDATE T");
  EXPECT_FALSE(fault.tripped());
  try {
    fault.before(db::Operation::Commit, "COMMIT");
    ADD_FAILURE() << "the third operation must fail";
  } catch (const db::DatabaseError& error) {
    EXPECT_EQ(std::string(error.what()), "Falha provocada: COMMIT");
    // A provoked failure does not report a lost connection, which is why the connection is not
    // marked broken further down.
    EXPECT_FALSE(error.connection_lost());
  }
  EXPECT_TRUE(fault.tripped());
  // tripped() stays true while later operations pass; only the chosen count fails.
  EXPECT_NO_THROW(fault.before(db::Operation::Query, "SELECT 2")) << "only the chosen one fails";
  EXPECT_EQ(fault.seen(), (std::vector<std::string>{"SELECT 1", "UPDATE T", "COMMIT", "SELECT 2"}));

  fault.fail_at(0);
  EXPECT_EQ(fault.count(), 0u) << "counting starts afresh";
  EXPECT_NO_THROW(fault.before(db::Operation::Procedure, "P"));
  EXPECT_FALSE(fault.tripped());
}

// A connection with a switch: the failing operation never reaches the database.
class ConnectionFaultSwitch : public testing::Test {
 protected:
  ConnectionFaultSwitch() { connection_.set_fault_switch(&fault_); }
  // The destructor body runs before any member is destroyed, so connection_ no longer points at
  // fault_ during its own teardown.
  ~ConnectionFaultSwitch() override { connection_.set_fault_switch(nullptr); }
  void insert() { movements_.insert(connection_); }
  long rows() { return movements_.count(); }

  test_support::ExampleMovements movements_;
  db::FaultSwitch fault_;
  db::Connection connection_{test_support::standin_settings()};
};

TEST_F(ConnectionFaultSwitch, TheChosenStatementFailsBeforeItRuns) {
  // With 2, the first insert is operation 1, the second throws as operation 2 and the third runs
  // as operation 3, leaving 2 rows and a count of 3.
  fault_.fail_at(2);
  insert();
  EXPECT_THROW(insert(), db::DatabaseError);
  insert();
  EXPECT_EQ(rows(), 2) << "the failed insert never ran";
  EXPECT_FALSE(connection_.broken());
  EXPECT_EQ(fault_.count(), 3u);
}

TEST_F(ConnectionFaultSwitch, AFailedCommitLeavesTheTransactionToTheGuard) {
  {
    db::Transaction transaction(connection_);
    insert();
    // Set after the insert, so the commit becomes operation 1 and fails; the Transaction
    // destructor at the closing brace then rolls back.
    fault_.fail_at(1);
    EXPECT_THROW(transaction.commit(), db::DatabaseError);
  }
  EXPECT_FALSE(connection_.in_transaction());
  EXPECT_EQ(rows(), 0) << "the guard rolled back";
}

TEST_F(ConnectionFaultSwitch, AProcedureCallCanFailToo) {
  fault_.fail_at(1);
  EXPECT_THROW(connection_.call_procedure("PCK_EXEMPLO", "P_CALCULA", {"2", "3"}),
               db::DatabaseError);
  // The procedure name is the first operation seen, so the call failed before any other step ran.
  EXPECT_EQ(fault_.seen(), std::vector<std::string>{"P_CALCULA"})
      << "failed before its description was read";
  fault_.fail_at(0);
  connection_.call_procedure("PCK_EXEMPLO", "P_CALCULA", {"2", "3"});
  EXPECT_EQ(fault_.seen().front(), "P_CALCULA");
}

}  // namespace

namespace {

TEST_F(ConnectionFaultSwitch, AWatcherSeesEveryStepBeforeItsFailureAndEachCommitDone) {
  std::vector<std::string> steps;
  fault_.watch([&](std::string_view step) { steps.emplace_back(step); });
  // Operation 1 is the insert, 2 is the COMMIT, and the second insert is 3 and throws. The watcher
  // sees the step text, the COMMIT, the completion notice and the step text again; the notice does
  // not count as an operation.
  fault_.fail_at(3);
  {
    db::Transaction transaction(connection_);
    insert();
    transaction.commit();
  }
  EXPECT_THROW(insert(), db::DatabaseError);
  // Clearing the watcher keeps the last insert out of steps, while seen() still records it.
  fault_.watch({});
  insert();
  ASSERT_EQ(steps.size(), 4u) << ::testing::PrintToString(steps);
  EXPECT_EQ(steps[1], "COMMIT");
  EXPECT_EQ(steps[2], "COMMIT concluído");
  EXPECT_EQ(steps[3], steps[0]) << "the failing insert was seen before it failed";
  EXPECT_EQ(fault_.seen().size(), 4u) << "the commit done is no operation";
  EXPECT_EQ(rows(), 2);
}

}  // namespace
