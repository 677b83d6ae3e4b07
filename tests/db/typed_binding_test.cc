// Empty texts and device decimals on their way into the stand-in: through a
// procedure call (typed from ALL_ARGUMENTS) and through an INSERT (bound "?"
// values and unquoted literals).

#include <gtest/gtest.h>

#include "db/connection.h"
#include "db/database_error.h"
#include "db/device_decimal.h"
#include "db/sql_values.h"
#include "support/standin.h"

namespace {

// Each test gets a temporary table on its own connection, with a numeric key, a decimal, a text, a
// date and an optional number. row fetches one row by key and flags any count other than one.
class TypedBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    connection_.execute(
        "CREATE TEMPORARY TABLE VALORES_DISPOSITIVO (K NUMBER(10,0), QTD NUMBER(15,4),"
        " OBS VARCHAR2(100), DT DATE, CD_OPCIONAL NUMBER(10,0))");
  }
  db::Row row(int key) {
    db::ResultSet rows =
        connection_.query("SELECT QTD, OBS, DT, CD_OPCIONAL FROM VALORES_DISPOSITIVO WHERE K = ?",
                          {db::Value::integer(key)});
    EXPECT_EQ(rows.size(), 1u) << "key " << key;
    return rows.row(0);
  }

  db::Connection connection_{test_support::standin_settings()};
};

// stored is the QTD value read back. An empty device text stores NULL, which reads as empty text,
// and a null stored means the text is refused.
struct DeviceNumberCase {
  const char* device_text;
  const char* stored;  // regional text form; nullptr: refused before the database
};

// A point is also taken as the decimal separator, but a thousands point combined with a comma,
// letters or an injection tail are all refused.
const DeviceNumberCase kNumbers[] = {
    {"2,5", "2,5"}, {"-0,75", "-0,75"},   {"2.5", "2,5"},   {"1234,5678", "1234,5678"},
    {"", ""},       {"1.234,5", nullptr}, {"abc", nullptr}, {"2,5'); DROP TABLE X; --", nullptr},
};

TEST_F(TypedBinding, ProcedureArgumentsTakeDeviceDecimalsAndEmptyTexts) {
  for (const auto& c : kNumbers) {
    if (!c.stored) {
      // A refused device text makes the whole call throw, and the loop moves on to the next case.
      EXPECT_THROW(connection_.call_procedure("PCK_EXEMPLO", "P_CALCULA", {c.device_text, "2"}),
                   db::DatabaseError)
          << c.device_text;
      continue;
    }
    // P_RESULTADO = value × 1; an empty value arrives NULL (counted as 0) and an
    // empty observation arrives NULL too, as in Oracle.
    db::ProcedureResult result =
        connection_.call_procedure("PCK_EXEMPLO", "P_CALCULA", {c.device_text, "1", ""});
    // The factor 1 makes the result the value itself; *c.stored is false only for the empty case,
    // which expects 0.
    EXPECT_EQ(result.text("P_RESULTADO"), *c.stored ? c.stored : "0") << c.device_text;
    EXPECT_EQ(result.text("P_MENSAGEM"), "sem observação") << c.device_text;
  }
  // No refused case may leave the connection unusable.
  EXPECT_FALSE(connection_.broken());
}

TEST_F(TypedBinding, AProcedureWritesNullForAnEmptyTextAndANumberForADeviceDecimal) {
  db::ProcedureResult result =
      connection_.call_procedure("PCK_EXEMPLO", "P_REGISTRA", {"", "-0,75"});
  db::ResultSet rows = connection_.query(
      "SELECT NVL(DS_MOVIMENTO, '<null>') DS, VL_MOVIMENTO FROM EXEMPLO_MOVIMENTO WHERE "
      "CD_MOVIMENTO = ?",
      {result.text("P_CODIGO")});
  ASSERT_EQ(rows.size(), 1u);
  // NVL shows a NULL description as <null>, which tells it apart from an empty string.
  EXPECT_EQ(rows.text(0, "DS"), "<null>");
  EXPECT_EQ(rows.text(0, "VL_MOVIMENTO"), "-0,75");
}

TEST_F(TypedBinding, DateArgumentsTakeTheRegionalDateText) {
  // The time survives the change of day and year: 31/12/2025 23:59:30 plus one day is 01/01/2026
  // 23:59:30.
  EXPECT_EQ(connection_.call_procedure("PCK_EXEMPLO", "F_DIA_SEGUINTE", {"31/12/2025 23:59:30"})
                .return_value()
                .value_or("<null>"),
            "01/01/2026 23:59:30");
  // A date without time comes back without time, and 28/02/2024 moves to 29/02/2024 in the leap
  // year.
  EXPECT_EQ(connection_.call_procedure("PCK_EXEMPLO", "F_DIA_SEGUINTE", {"28/02/2024"})
                .return_value()
                .value_or("<null>"),
            "29/02/2024");
  // An empty date reaches the function as NULL and comes back as no value.
  EXPECT_FALSE(
      connection_.call_procedure("PCK_EXEMPLO", "F_DIA_SEGUINTE", {""}).return_value().has_value());
  // 31/02/2025 is not a real date, so the call throws.
  EXPECT_THROW(connection_.call_procedure("PCK_EXEMPLO", "F_DIA_SEGUINTE", {"31/02/2025"}),
               db::DatabaseError);
}

TEST_F(TypedBinding, InsertWithBoundValues) {
  int key = 0;
  for (const auto& c : kNumbers) {
    ++key;
    if (!c.stored) {
      // Value::number checks the device text on construction, so a refused text never reaches an
      // INSERT.
      EXPECT_THROW(db::Value::number(c.device_text), db::InvalidSqlValue) << c.device_text;
      continue;
    }
    connection_.execute(
        "INSERT INTO VALORES_DISPOSITIVO (K, QTD, OBS, DT, CD_OPCIONAL) VALUES (?, ?, ?, ?, ?)",
        {db::Value::integer(key), db::Value::number(c.device_text), "",
         db::Value::date_time({2026, 1, 31, 23, 59, 30}), ""});
    db::Row stored = row(key);
    EXPECT_EQ(stored.text(0), c.stored) << c.device_text;
    // Only the empty device text stores NULL; every other case stores a number.
    EXPECT_EQ(stored.is_null(0), *c.stored == '\0') << c.device_text;
    EXPECT_TRUE(stored.is_null(1)) << "empty text is NULL";
    EXPECT_EQ(stored.text(2), "31/01/2026 23:59:30");
    EXPECT_TRUE(stored.is_null(3)) << "empty text into a number column is NULL, not an error";
  }
}

TEST_F(TypedBinding, InsertWithLiterals) {
  int key = 100;
  for (const auto& c : kNumbers) {
    ++key;
    if (!c.stored) {
      // decimal_literal refuses the same texts as Value::number and throws before any SQL text is
      // built.
      EXPECT_THROW(db::decimal_literal(c.device_text), db::InvalidSqlValue) << c.device_text;
      continue;
    }
    connection_.execute("INSERT INTO VALORES_DISPOSITIVO (K, QTD, OBS, CD_OPCIONAL) VALUES (" +
                        std::to_string(key) + ", " + db::decimal_literal(c.device_text) + ", " +
                        db::quoted_or_null("") + ", " + db::quoted_or_null("") + ")");
    db::Row stored = row(key);
    EXPECT_EQ(stored.text(0), c.stored) << c.device_text;
    EXPECT_TRUE(stored.is_null(1));
    EXPECT_TRUE(stored.is_null(3));
  }
}

TEST_F(TypedBinding, BoundNumbersAreNumbersInExpressions) {
  // Each bound value must act as a number in arithmetic and in a comparison.
  db::ResultSet result = connection_.query(
      "SELECT ? * 2 AS DOBRO, ? + 1 AS MAIS_UM, CASE WHEN ? > 9 THEN 'maior' ELSE 'menor' END AS "
      "COMPARA"
      " FROM DUAL",
      {db::Value::number("0,1"), db::Value::integer(9007199254740993LL), db::Value::number("10")});
  EXPECT_EQ(result.text(0, "DOBRO"), "0,2");
  EXPECT_EQ(result.text(0, "MAIS_UM"), "9007199254740994") << "integers keep every digit";
  EXPECT_EQ(result.text(0, "COMPARA"), "maior") << "10 > 9 as numbers, not as texts";
  // Twenty-four digits exceed any 64-bit integer, so the decimal text must reach the database as
  // an exact decimal.
  EXPECT_EQ(connection_
                .query("SELECT CAST(? AS DECIMAL(30,0)) AS N FROM DUAL",
                       {db::Value::number("123456789012345678901234")})
                .text(0, "N"),
            "123456789012345678901234");
}

}  // namespace
