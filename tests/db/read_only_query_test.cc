/*
 * Runs db::read_only_query on a live connection and checks each of its promises. Rows of a SELECT
 * reach the reader callback. A statement that writes fails with the database's read-only error
 * before the callback runs, and this includes a SELECT that advances a sequence. A statement past
 * its time limit is stopped without breaking the link. Afterwards the connection is outside a
 * transaction, has no time limit left and may write again. Each test gets a fresh fixture
 * connection, and the helpers count tagged rows or advance the sequence through ordinary queries.
 */
#include "db/read_only_query.h"

#include <gtest/gtest.h>

#include "db/connection.h"
#include "db/database_error.h"
#include "support/standin.h"

namespace {

using std::chrono::seconds;

class ReadOnlyQueryTest : public ::testing::Test {
 protected:
  long movements_tagged(const std::string& tag) {
    return std::stol(
        connection_
            .query("SELECT COUNT(*) QTD FROM EXEMPLO_MOVIMENTO WHERE DS_MOVIMENTO = ?", {tag})
            .text(0, "QTD"));
  }
  // NEXTVAL advances the sequence on every call, so comparing two calls shows whether anything
  // between them advanced it; an untouched sequence gives exactly one more.
  long next_sequence_value() {
    return std::stol(connection_.query("SELECT SEQ_EXEMPLO.NEXTVAL QTD FROM DUAL").text(0, "QTD"));
  }

  db::Connection connection_{test_support::standin_settings()};
};

TEST_F(ReadOnlyQueryTest, ReadsTheRowsOfAQuery) {
  std::vector<std::string> keys;
  db::read_only_query(
      connection_, "SELECT CHAVE FROM PARAMETRO WHERE CHAVE IN (?, ?) ORDER BY CHAVE", seconds(30),
      [&](db::Cursor& cursor) {
        while (cursor.next()) keys.push_back(cursor.text(0));
      },
      {"VL_COUVERT_INEXISTENTE", "QUANTIDADE_DIA_SINCRONISMO"});
  // Only QUANTIDADE_DIA_SINCRONISMO exists among the two bound keys, so one row comes back.
  EXPECT_EQ(keys, std::vector<std::string>{"QUANTIDADE_DIA_SINCRONISMO"});
  // The read-only transaction that wrapped the query must be closed once the reader returns.
  EXPECT_FALSE(connection_.in_transaction());
}

TEST_F(ReadOnlyQueryTest, AWriteIsRefusedAndChangesNothing) {
  const std::string tag = "somente-leitura";
  const long sequence_before = next_sequence_value();
  const char* writes[] = {
      "INSERT INTO EXEMPLO_MOVIMENTO (CD_MOVIMENTO, DS_MOVIMENTO) VALUES (987654, "
      "'somente-leitura')",
      // a query that writes: advancing a sequence
      "SELECT SEQ_EXEMPLO.NEXTVAL AS N FROM DUAL",
  };
  for (const char* sql : writes) {
    bool read_called = false;
    try {
      // The write fails when the statement executes, before any cursor is handed over, which is
      // why read_called stays false.
      db::read_only_query(connection_, sql, seconds(30), [&](db::Cursor& cursor) {
        read_called = true;
        while (cursor.next()) {
        }
      });
      ADD_FAILURE() << "ran: " << sql;
    } catch (const db::DatabaseError& error) {
      EXPECT_STREQ(error.what(), "Cannot execute statement in a READ ONLY transaction") << sql;
    }
    EXPECT_FALSE(read_called) << sql;
    EXPECT_FALSE(connection_.in_transaction());
  }
  EXPECT_EQ(movements_tagged(tag), 0);
  // The helper's own call accounts for the single step, so before + 1 shows the refused NEXTVAL
  // left the sequence where it was.
  EXPECT_EQ(next_sequence_value(), sequence_before + 1)
      << "the refused query advanced the sequence";
}

// The connection never runs two statements from one text: the database itself
// refuses them, whatever a caller let through.
TEST_F(ReadOnlyQueryTest, TwoStatementsInOneTextAreRefusedByTheConnection) {
  const std::string tag = "dois-comandos";
  EXPECT_THROW(db::read_only_query(connection_,
                                   "SELECT 1 AS UM FROM DUAL; INSERT INTO EXEMPLO_MOVIMENTO"
                                   " (CD_MOVIMENTO, DS_MOVIMENTO) VALUES (987655, 'dois-comandos')",
                                   seconds(30),
                                   [](db::Cursor& cursor) {
                                     while (cursor.next()) {
                                     }
                                   }),
               db::DatabaseError);
  // The same refusal holds for execute outside read_only_query.
  EXPECT_THROW(
      connection_.execute("INSERT INTO EXEMPLO_MOVIMENTO (CD_MOVIMENTO, DS_MOVIMENTO)"
                          " VALUES (987656, 'dois-comandos'); DELETE FROM EXEMPLO_MOVIMENTO"),
      db::DatabaseError);
  // Zero tagged rows shows that no part of either text ran, not even the INSERT placed first.
  EXPECT_EQ(movements_tagged(tag), 0);
}

TEST_F(ReadOnlyQueryTest, AStatementRunningPastTheLimitIsStopped) {
  try {
    // SLEEP(30) runs against a one-second limit, so the database stops it with its
    // max_statement_time error.
    db::read_only_query(connection_, "SELECT SLEEP(30) AS ESPERA FROM DUAL", seconds(1),
                        [](db::Cursor& cursor) {
                          while (cursor.next()) {
                          }
                        });
    ADD_FAILURE() << "the statement was not stopped";
  } catch (const db::DatabaseError& error) {
    EXPECT_NE(std::string(error.what()).find("max_statement_time exceeded"), std::string::npos)
        << error.what();
  }
  // Only the statement is stopped; the connection stays usable for the next query.
  EXPECT_FALSE(connection_.broken());
  EXPECT_EQ(connection_.query("SELECT 1 AS UM FROM DUAL").text(0, "UM"), "1");
}

TEST_F(ReadOnlyQueryTest, TheNextStatementOnTheConnectionMayWriteAgain) {
  db::read_only_query(connection_, "SELECT 1 AS UM FROM DUAL", seconds(30), [](db::Cursor& cursor) {
    while (cursor.next()) {
    }
  });
  // A session limit of 0 means the limit set for the query was reset afterwards and does not hang
  // over later statements.
  EXPECT_EQ(connection_.query("SELECT @@SESSION.max_statement_time AS LIMITE FROM DUAL")
                .text(0, "LIMITE"),
            "0")
      << "the time limit must not outlive the query";
  // Creating a table, inserting and advancing a sequence all write, so each one succeeding shows
  // the read-only mode ended with the query.
  connection_.execute("CREATE TEMPORARY TABLE DEPOIS_LEITURA (N NUMBER(3,0))");
  EXPECT_EQ(connection_.execute("INSERT INTO DEPOIS_LEITURA VALUES (1)"), 1);
  EXPECT_EQ(connection_.query("SELECT SEQ_EXEMPLO.NEXTVAL AS N FROM DUAL").size(), 1u);
}

}  // namespace
