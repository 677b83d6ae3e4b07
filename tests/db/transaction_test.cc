#include "db/transaction.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "db/call_cancellation.h"
#include "db/connection.h"
#include "db/database_error.h"
#include "support/standin.h"

namespace {

// Each test writes rows with its own description and removes them afterwards,
// so the tests do not depend on each other or on the order they run in.
class TransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tag_ = "transacao-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  void TearDown() override {
    observer_.execute("DELETE FROM EXEMPLO_MOVIMENTO WHERE DS_MOVIMENTO = ?", {tag_});
  }
  long rows_seen_by_another_connection() {
    return std::stol(observer_.query("SELECT COUNT(*) QTD FROM EXEMPLO_MOVIMENTO WHERE DS_MOVIMENTO = ?",
                                     {tag_})
                         .text(0, "QTD"));
  }
  void write_two_rows() {
    connection_.call_procedure("PCK_EXEMPLO", "P_REGISTRA", {tag_, "10.5"});
    connection_.execute(
        "INSERT INTO EXEMPLO_MOVIMENTO (CD_MOVIMENTO, DS_MOVIMENTO) VALUES (SEQ_EXEMPLO.NEXTVAL, ?)",
        {tag_});
  }

  std::string tag_;
  db::Connection connection_{test_support::standin_settings()};
  db::Connection observer_{test_support::standin_settings()};
};

TEST_F(TransactionTest, LeavingWithoutCommitRollsEverythingBack) {
  {
    db::Transaction transaction(connection_);
    write_two_rows();
    EXPECT_EQ(rows_seen_by_another_connection(), 0) << "uncommitted rows must not be visible";
  }
  EXPECT_EQ(rows_seen_by_another_connection(), 0);
  EXPECT_FALSE(connection_.in_transaction());
}

TEST_F(TransactionTest, AnErrorHalfwayLeavesNothingBehind) {
  try {
    db::Transaction transaction(connection_);
    write_two_rows();
    connection_.execute("INSERT INTO EXEMPLO_MOVIMENTO (CD_MOVIMENTO) VALUES (NULL)");
    transaction.commit();
    FAIL() << "the NULL key should have been refused";
  } catch (const db::DatabaseError&) {
  }
  EXPECT_EQ(rows_seen_by_another_connection(), 0);
}

TEST_F(TransactionTest, CommitKeepsTheRowsAndAutocommitResumes) {
  {
    db::Transaction transaction(connection_);
    write_two_rows();
    transaction.commit();
  }
  EXPECT_EQ(rows_seen_by_another_connection(), 2);
  connection_.call_procedure("PCK_EXEMPLO", "P_REGISTRA", {tag_, "1"});
  EXPECT_EQ(rows_seen_by_another_connection(), 3) << "outside a transaction each statement commits";
}

// A stop that has waited long enough cancels the calls still running: from
// then on the connection sends nothing more on their behalf, so the work done
// so far can only be rolled back.
TEST_F(TransactionTest, CancelledCallSendsNothingMoreAndNeverCommits) {
  db::CallCancellation cancellation;
  connection_.set_cancellation(&cancellation);
  const std::string cancelled = db::CallCancellation::kMessage;
  {
    db::Transaction transaction(connection_);
    write_two_rows();
    cancellation.cancel();
    const std::function<void()> refused[] = {
        [&] { connection_.query("SELECT 1 FROM DUAL"); },
        [&] { connection_.execute("DELETE FROM EXEMPLO_MOVIMENTO WHERE DS_MOVIMENTO = ?", {tag_}); },
        [&] { connection_.open_cursor("SELECT 1 FROM DUAL"); },
        [&] { connection_.call_procedure("PCK_EXEMPLO", "P_REGISTRA", {tag_, "1"}); },
        [&] { transaction.commit(); },
    };
    for (const auto& statement : refused) {
      try {
        statement();
        ADD_FAILURE() << "a cancelled call reached the database";
      } catch (const db::DatabaseError& error) {
        EXPECT_EQ(error.what(), cancelled);
      }
    }
  }
  EXPECT_EQ(rows_seen_by_another_connection(), 0);
  EXPECT_FALSE(connection_.in_transaction());
  EXPECT_THROW(db::Transaction again(connection_), db::DatabaseError);

  connection_.set_cancellation(nullptr);
  EXPECT_EQ(connection_.query("SELECT 1 UM FROM DUAL").text(0, "UM"), "1");
}

TEST_F(TransactionTest, NestedTransactionIsRefused) {
  db::Transaction transaction(connection_);
  EXPECT_THROW(db::Transaction inner(connection_), db::DatabaseError);
}

}  // namespace
