/*
 * Checks db::Transaction on a live connection. A second connection acts as observer, so only
 * committed rows are counted. Leaving the scope without commit, or failing halfway, rolls back
 * both kinds of write; commit keeps them and autocommit resumes; a nested transaction is refused.
 * With a CallCancellation attached, every kind of call after cancel fails with its message and no
 * transaction can begin. A statement blocked on a lock inside the database is interrupted by
 * cancel while the connection stays usable.
 */
#include "db/transaction.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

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
    // The steady-clock count gives each test its own tag, so counts never include another test's
    // rows.
    tag_ =
        "transacao-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  void TearDown() override {
    // The observer deletes in autocommit, so cleanup works even when connection_ was left
    // cancelled.
    observer_.execute("DELETE FROM EXEMPLO_MOVIMENTO WHERE DS_MOVIMENTO = ?", {tag_});
  }
  long rows_seen_by_another_connection() {
    return std::stol(
        observer_.query("SELECT COUNT(*) QTD FROM EXEMPLO_MOVIMENTO WHERE DS_MOVIMENTO = ?", {tag_})
            .text(0, "QTD"));
  }
  void write_two_rows() {
    // One write goes through a procedure and one through a plain INSERT, so rollback and commit
    // are shown to cover both paths.
    connection_.call_procedure("PCK_EXEMPLO", "P_REGISTRA", {tag_, "10.5"});
    connection_.execute(
        "INSERT INTO EXEMPLO_MOVIMENTO (CD_MOVIMENTO, DS_MOVIMENTO) VALUES (SEQ_EXEMPLO.NEXTVAL, "
        "?)",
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
    // The observer sees only committed data, so 0 here shows the writes are still pending.
    EXPECT_EQ(rows_seen_by_another_connection(), 0) << "uncommitted rows must not be visible";
  }
  EXPECT_EQ(rows_seen_by_another_connection(), 0);
  EXPECT_FALSE(connection_.in_transaction());
}

TEST_F(TransactionTest, AnErrorHalfwayLeavesNothingBehind) {
  try {
    db::Transaction transaction(connection_);
    write_two_rows();
    // The NULL key is refused, and the error unwinds the Transaction before commit, so its
    // destructor rolls back the two earlier rows.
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
  // Both rows are visible only after commit.
  EXPECT_EQ(rows_seen_by_another_connection(), 2);
  connection_.call_procedure("PCK_EXEMPLO", "P_REGISTRA", {tag_, "1"});
  // 3 is the 2 committed rows plus the procedure's new row, which commits at once because no
  // transaction is open.
  EXPECT_EQ(rows_seen_by_another_connection(), 3) << "outside a transaction each statement commits";
}

// A stop that has waited long enough cancels the calls still running: from
// then on the connection sends nothing more on their behalf, so the work done
// so far can only be rolled back.
TEST_F(TransactionTest, CancelledCallSendsNothingMoreAndNeverCommits) {
  db::CallCancellation cancellation;
  connection_.set_cancellation(&cancellation);
  // kMessage is kept as a std::string so that it can be compared with what() by value.
  const std::string cancelled = db::CallCancellation::kMessage;
  {
    db::Transaction transaction(connection_);
    write_two_rows();
    // Cancelling while the transaction is open means every call below, commit included, must fail
    // with kMessage.
    cancellation.cancel();
    const std::function<void()> refused[] = {
        [&] { connection_.query("SELECT 1 FROM DUAL"); },
        [&] {
          connection_.execute("DELETE FROM EXEMPLO_MOVIMENTO WHERE DS_MOVIMENTO = ?", {tag_});
        },
        [&] { connection_.open_cursor("SELECT 1 FROM DUAL"); },
        [&] {
          connection_.call_procedure("PCK_EXEMPLO", "P_REGISTRA", {tag_, "1"});
        },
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
  // The destructor still ends the transaction even though commit was refused, and nothing was
  // committed.
  EXPECT_EQ(rows_seen_by_another_connection(), 0);
  EXPECT_FALSE(connection_.in_transaction());
  // While the cancellation stays attached, even beginning a new transaction fails.
  EXPECT_THROW(db::Transaction again(connection_), db::DatabaseError);

  // Detaching the cancellation makes the connection serve queries again.
  connection_.set_cancellation(nullptr);
  EXPECT_EQ(connection_.query("SELECT 1 UM FROM DUAL").text(0, "UM"), "1");
}

// A statement waiting inside the database (here for a row another session
// holds) is interrupted by the cancellation instead of keeping the stop
// waiting for it; it fails with the database's own error.
TEST_F(TransactionTest, CancellingInterruptsTheStatementThatIsRunning) {
  observer_.execute(
      "INSERT INTO EXEMPLO_MOVIMENTO (CD_MOVIMENTO, DS_MOVIMENTO) VALUES (SEQ_EXEMPLO.NEXTVAL, ?)",
      {tag_});
  // holder locks the row with FOR UPDATE inside its own transaction, so the UPDATE on connection_
  // blocks until it is cancelled.
  db::Connection holder(test_support::standin_settings());
  holder.begin_transaction();
  holder.query("SELECT CD_MOVIMENTO FROM EXEMPLO_MOVIMENTO WHERE DS_MOVIMENTO = ? FOR UPDATE",
               {tag_});
  db::CallCancellation cancellation;
  connection_.set_cancellation(&cancellation);
  const std::string held =
      "UPDATE EXEMPLO_MOVIMENTO SET DS_MOVIMENTO = DS_MOVIMENTO WHERE DS_MOVIMENTO = ?";
  std::optional<db::DatabaseError> failure;
  // The blocking call runs on its own thread so this thread can cancel it; failure is written
  // there and read only after join.
  std::thread call([&] {
    try {
      connection_.execute(held, {tag_});
    } catch (const db::DatabaseError& error) {
      failure = error;
    }
  });
  // The loop polls the process list until the UPDATE is running, so cancel reaches a statement
  // inside the database rather than one not yet sent; 600 tries of 50 ms give up after 30 s.
  for (int tries = 0; tries < 600; ++tries) {  // a bound for a fault, not a measure
    if (observer_
            .query("SELECT COUNT(*) QTD FROM information_schema.PROCESSLIST WHERE INFO LIKE ?",
                   {held.substr(0, 30) + "%"})
            .text(0, "QTD") != "0") {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  cancellation.cancel();
  call.join();
  // The lock is released only after join, so the UPDATE could not have finished by acquiring the
  // row.
  holder.rollback();
  connection_.set_cancellation(nullptr);
  ASSERT_TRUE(failure) << "the held statement was not interrupted";
  // The error carries the database's own interrupt code rather than kMessage, because the
  // statement was stopped inside the database.
  EXPECT_EQ(failure->native_code(), 1317)
      << failure->what() << " (1317: query execution was interrupted)";
  EXPECT_FALSE(connection_.broken()) << "only the statement is stopped, not the link";
}

TEST_F(TransactionTest, NestedTransactionIsRefused) {
  db::Transaction transaction(connection_);
  EXPECT_THROW(db::Transaction inner(connection_), db::DatabaseError);
}

}  // namespace
