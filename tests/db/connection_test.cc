/*
 * Runs Connection against a live server through the test settings and checks how results and
 * parameters come back. Column values become regional text: a decimal comma, trailing fraction
 * zeros dropped, DD/MM/YYYY dates and empty text for null. The other tests cover bound parameters
 * including NULL, long text, quoting, and integer validation before a statement is built. They
 * also check that a rejected statement leaves the connection usable, that execute returns
 * changed-row counts, and how a failed login is reported.
 */
#include "db/connection.h"

#include <gtest/gtest.h>

#include "db/database_error.h"
#include "db/sql_values.h"
#include "support/standin.h"

namespace {

class ConnectionTest : public ::testing::Test {
 protected:
  db::Connection connection_{test_support::standin_settings()};
};

TEST_F(ConnectionTest, ColumnValuesTakeTheRegionalTextForm) {
  // TEMPORARY keeps the table in this connection's session only, so the test needs no cleanup.
  connection_.execute(
      "CREATE TEMPORARY TABLE TIPOS (INTEIRO NUMBER(10,0), DECIMAL_FRACAO NUMBER(15,4),"
      " DECIMAL_INTEIRO NUMBER(15,4), NEGATIVO NUMBER(12,2), GRANDE NUMBER(20,0),"
      " REAL_DUPLO DOUBLE, DATA_SO DATE, DATA_HORA DATE, NULO NUMBER(5,0), TEXTO VARCHAR2(100))");
  connection_.execute(
      "INSERT INTO TIPOS VALUES (42, 1234.5000, 7.0000, -0.75, 12345678901234567890, 0.1,"
      " TO_DATE('14/01/2022', 'DD/MM/YYYY'), TO_DATE('31/03/2022 23:59:59', 'DD/MM/YYYY "
      "HH24:MI:SS'),"
      " NULL, 'Ação D''Ávila \"aspas\"')");
  db::ResultSet result = connection_.query("SELECT * FROM TIPOS");
  ASSERT_EQ(result.size(), 1u);

  // NUMBER(15,4) values lose their trailing zeros (1234.5000 → "1234,5", 7.0000 → "7"), and 20
  // digits come back exact. A DATE with no time shows only the date, and NULL reads as empty text.
  const std::pair<const char*, const char*> expected[] = {
      {"INTEIRO", "42"},
      {"DECIMAL_FRACAO", "1234,5"},
      {"DECIMAL_INTEIRO", "7"},
      {"NEGATIVO", "-0,75"},
      {"GRANDE", "12345678901234567890"},
      {"REAL_DUPLO", "0,1"},
      {"DATA_SO", "14/01/2022"},
      {"DATA_HORA", "31/03/2022 23:59:59"},
      {"NULO", ""},
      {"TEXTO", "Ação D'Ávila \"aspas\""},
  };
  for (const auto& [column, text] : expected) {
    EXPECT_EQ(result.text(0, column), text) << column;
  }
  // is_null tells a real NULL apart from the empty text it is read as.
  EXPECT_TRUE(result.row(0).is_null(result.column_index("NULO")));
  EXPECT_FALSE(result.row(0).is_null(result.column_index("INTEIRO")));
  // column_index finds DATA_HORA from "data_hora", ignoring case.
  EXPECT_EQ(result.columns()[result.column_index("data_hora")].kind, db::ColumnKind::DateTime);
}

TEST_F(ConnectionTest, BoundParametersTravelAsUtf8TextAndNull) {
  // std::nullopt binds SQL NULL, so NVL yields 'nulo'; accented text and an apostrophe travel
  // unchanged as parameters.
  db::ResultSet result = connection_.query("SELECT ? AS A, ? AS B, NVL(?, 'nulo') AS C FROM DUAL",
                                           {"São João", "it's", std::nullopt});
  EXPECT_EQ(result.text(0, "A"), "São João");
  EXPECT_EQ(result.text(0, "B"), "it's");
  EXPECT_EQ(result.text(0, "C"), "nulo");
}

TEST_F(ConnectionTest, LongTextIsReadWhole) {
  // 20003 characters, checking that a long text comes back whole and is not cut.
  std::string long_text(20000, 'x');
  long_text += "fim";
  db::ResultSet result = connection_.query("SELECT ? AS T FROM DUAL", {long_text});
  EXPECT_EQ(result.text(0, "T"), long_text);
}

TEST_F(ConnectionTest, QuotedValueWithEmbeddedQuotesComesBackIntact) {
  const std::string tricky = "O'Brien'' ' OR '1'='1";
  // quoted builds a literal that the server reads back as exactly tricky, with its quotes and OR
  // clause included.
  db::ResultSet result = connection_.query("SELECT " + db::quoted(tricky) + " AS T FROM DUAL");
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result.text(0, "T"), tricky);
}

TEST_F(ConnectionTest, ValidatorStopsInjectionBeforeTheDatabase) {
  auto build = [](const std::string& code) {
    // integer_value throws InvalidSqlValue on "1 OR 1=1" before any SQL is sent, while "2" gives
    // WHERE 1 = 2, which matches no row.
    return "SELECT CHAVE FROM PARAMETRO WHERE 1 = " + db::integer_value(code);
  };
  EXPECT_THROW(build("1 OR 1=1"), db::InvalidSqlValue);
  EXPECT_TRUE(connection_.query(build("2")).empty());
}

TEST_F(ConnectionTest, RejectedStatementRaisesTheDatabaseMessageAndConnectionStaysUsable) {
  try {
    connection_.query("SELECT * FROM TABELA_QUE_NAO_EXISTE");
    FAIL() << "statement should have failed";
  } catch (const db::DatabaseError& error) {
    // The error text is the server's own message, and a missing table is not reported as a lost
    // connection.
    EXPECT_STREQ(error.what(), "Table 'vorn.TABELA_QUE_NAO_EXISTE' doesn't exist");
    EXPECT_FALSE(error.connection_lost());
  }
  // A second failing statement followed by a working query shows that the connection stays open
  // and usable after errors.
  EXPECT_THROW(connection_.execute("INSERT INTO PARAMETRO (CHAVE) VALUES (NULL)"),
               db::DatabaseError);
  EXPECT_FALSE(connection_.broken());
  EXPECT_EQ(connection_.query("SELECT 1 AS UM FROM DUAL").text(0, "UM"), "1");
}

TEST_F(ConnectionTest, ExecuteReportsChangedRowsAndSequencesAdvance) {
  connection_.execute("CREATE TEMPORARY TABLE CONTAGEM (N NUMBER(5,0))");
  // execute returns the changed-row count: 3 rows inserted, then N > 1 updates rows 2 and 3,
  // giving 2.
  EXPECT_EQ(connection_.execute("INSERT INTO CONTAGEM VALUES (1), (2), (3)"), 3);
  EXPECT_EQ(connection_.execute("UPDATE CONTAGEM SET N = N + 1 WHERE N > ?", {"1"}), 2);
  // Two NEXTVAL reads in a row must differ by exactly one.
  long first =
      std::stol(connection_.query("SELECT SEQ_EXEMPLO.NEXTVAL QTD FROM DUAL").text(0, "QTD"));
  long second =
      std::stol(connection_.query("SELECT SEQ_EXEMPLO.NEXTVAL QTD FROM DUAL").text(0, "QTD"));
  EXPECT_EQ(second, first + 1);
}

TEST(ConnectionOpen, WrongPasswordRaisesDatabaseError) {
  db::ConnectionSettings settings = test_support::standin_settings();
  settings.password = "senha errada";
  try {
    db::Connection connection(settings);
    FAIL() << "connected with a wrong password";
  } catch (const db::DatabaseError& error) {
    // The server's "Access denied" text comes through in the error thrown by the constructor.
    EXPECT_NE(std::string(error.what()).find("Access denied"), std::string::npos) << error.what();
  }
}

}  // namespace
