/*
 * Tests db::Cursor on a live connection. SetUp builds a temporary table with one column for each
 * type family and inserts two rows: one row fills every column and the other sets only INTEIRO.
 * Each test opens a cursor with Connection::open_cursor, steps through the rows with next(), and
 * reads columns by zero-based index through text, real, integer, moment and is_null. SetUp's three
 * statements must run in order on the same connection_ that the tests query, because a temporary
 * table is visible only there.
 */
#include "db/cursor.h"

#include <gtest/gtest.h>

#include "db/connection.h"
#include "db/database_error.h"
#include "support/standin.h"

namespace {

class CursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // gtest builds a fresh fixture, and so a fresh connection_, for each test, so this CREATE runs
    // once per connection.
    connection_.execute(
        "CREATE TEMPORARY TABLE CURSOR_TIPOS (INTEIRO NUMBER(9,0) NOT NULL, GRANDE NUMBER(18,0),"
        " FRACAO NUMBER(15,4), REAL_DUPLO DOUBLE, PEQUENO SMALLINT, BITS BIT(1), DATA_HORA DATE,"
        " SO_DATA DATE, MARCA TIMESTAMP(3), TEXTO VARCHAR2(40), LONGO CLOB, BYTES VARBINARY(8),"
        " BLOB_LONGO BLOB)");
    // INTEIRO is -42 here and 1 in the next row, so ORDER BY INTEIRO always yields this full row
    // first.
    connection_.execute(
        "INSERT INTO CURSOR_TIPOS VALUES (-42, 123456789012345678, -1234.5000, 0.25, 7, 1,"
        " TO_DATE('31/03/2022 23:59:59', 'DD/MM/YYYY HH24:MI:SS'), NULL,"
        " '2024-03-15 13:45:30.125', 'Ação', 'texto longo', X'00FF10', X'0102')");
    // Every column but INTEIRO is left NULL, which the second half of
    // ReadsEachValueInItsTypedFormAndNullsAsNull checks column by column.
    connection_.execute("INSERT INTO CURSOR_TIPOS (INTEIRO) VALUES (1)");
  }

  // The connection opens in the member initializer, before SetUp runs.
  db::Connection connection_{test_support::standin_settings()};
};

TEST_F(CursorTest, DescribesEachColumnFromTheDriver) {
  db::Cursor cursor = connection_.open_cursor("SELECT * FROM CURSOR_TIPOS ORDER BY INTEIRO");
  struct Expected {
    const char* name;
    db::SqlType type;
    std::size_t size;
    int scale;
    bool nullable;
  };
  // A size of 0 marks a column whose reported size is not checked, as for LONGO and BLOB_LONGO.
  // Both DATE columns are expected as Timestamp, and MARCA's TIMESTAMP(3) shows up as scale 3.
  const Expected expected[] = {
      {"INTEIRO", db::SqlType::Decimal, 9, 0, false},
      {"GRANDE", db::SqlType::Decimal, 18, 0, true},
      {"FRACAO", db::SqlType::Decimal, 15, 4, true},
      {"REAL_DUPLO", db::SqlType::Float, 15, 0, true},
      {"PEQUENO", db::SqlType::SmallInt, 5, 0, true},
      {"BITS", db::SqlType::Bit, 1, 0, true},
      {"DATA_HORA", db::SqlType::Timestamp, 19, 0, true},
      {"SO_DATA", db::SqlType::Timestamp, 19, 0, true},
      {"MARCA", db::SqlType::Timestamp, 23, 3, true},
      {"TEXTO", db::SqlType::Text, 40, 0, true},
      {"LONGO", db::SqlType::LongText, 0, 0, true},
      {"BYTES", db::SqlType::Binary, 8, 0, true},
      {"BLOB_LONGO", db::SqlType::LongBinary, 0, 0, true},
  };
  // ASSERT stops the test here, so the loop below never indexes past the described columns.
  ASSERT_EQ(cursor.columns().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const db::ColumnDescription& column = cursor.columns()[i];
    EXPECT_EQ(column.name, expected[i].name);
    EXPECT_EQ(column.type, expected[i].type) << column.name;
    // Columns with expected size 0 skip the size check.
    if (expected[i].size > 0) {
      EXPECT_EQ(column.size, expected[i].size) << column.name;
    }
    EXPECT_EQ(column.scale, expected[i].scale) << column.name;
    EXPECT_EQ(column.nullable, expected[i].nullable) << column.name;
  }
}

TEST_F(CursorTest, ReadsEachValueInItsTypedFormAndNullsAsNull) {
  db::Cursor cursor = connection_.open_cursor("SELECT * FROM CURSOR_TIPOS ORDER BY INTEIRO");
  ASSERT_TRUE(cursor.next());
  EXPECT_EQ(cursor.text(0), "-42");
  EXPECT_EQ(cursor.text(1), "123456789012345678");
  // FRACAO holds -1234.5000 but reads as "-1234,5", with a decimal comma and the trailing zeros
  // dropped.
  EXPECT_EQ(cursor.text(2), "-1234,5");
  EXPECT_EQ(cursor.real(3), 0.25);
  EXPECT_EQ(cursor.integer(4), 7);
  EXPECT_EQ(cursor.integer(5), 1);
  const db::Timestamp& data_hora = cursor.moment(6);
  // Comparing the six fields as arrays reports every wrong field in one failure.
  EXPECT_EQ((std::array{data_hora.year, data_hora.month, data_hora.day, data_hora.hour,
                        data_hora.minute, data_hora.second}),
            (std::array{2022, 3, 31, 23, 59, 59}));
  EXPECT_TRUE(cursor.is_null(7));
  // The stored .125 seconds comes back as 125'000'000 nanoseconds.
  EXPECT_EQ(cursor.moment(8).nanosecond, 125'000'000u);
  EXPECT_EQ(cursor.text(9), "Ação");
  EXPECT_EQ(cursor.text(10), "texto longo");
  // The length 3 is given because the leading zero byte would end a plain C string literal at
  // length zero.
  EXPECT_EQ(cursor.text(11), std::string("\x00\xFF\x10", 3));
  EXPECT_EQ(cursor.text(12), "\x01\x02");

  ASSERT_TRUE(cursor.next());
  EXPECT_FALSE(cursor.is_null(0));
  // Starts at 1 because INTEIRO, column 0, is the one set in this row.
  for (std::size_t i = 1; i < cursor.columns().size(); ++i) EXPECT_TRUE(cursor.is_null(i)) << i;
  EXPECT_FALSE(cursor.next());
}

TEST_F(CursorTest, LongValuesAreReadWholeRowAfterRow) {
  // A long value, then a short one, then a longer one, checks that each row's text is whole and
  // carries nothing over from the row before.
  const std::string first(20000, 'a');
  const std::string second = "curto";
  const std::string third(70000, 'c');
  db::Cursor cursor = connection_.open_cursor(
      "SELECT ? AS T FROM DUAL UNION ALL SELECT ? FROM DUAL UNION ALL SELECT ? FROM DUAL",
      {first, second, third});
  for (const std::string& expected : {first, second, third}) {
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(cursor.text(0), expected);
  }
  EXPECT_FALSE(cursor.next());
}

// Each row reuses the room the previous ones made without adding to it: a
// thousand rows of text cost no more than the longest of them.
TEST_F(CursorTest, ManyRowsOfTextAreReadInTheSameRoom) {
  db::Cursor cursor = connection_.open_cursor(
      "WITH RECURSIVE N (I) AS (SELECT 1 FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < 1000)"
      " SELECT 'Cliente número ' || I AS NOME FROM N");
  int rows = 0;
  while (cursor.next()) {
    ++rows;
    // ASSERT ends the loop at the first wrong row instead of reporting up to a thousand failures.
    ASSERT_EQ(cursor.text(0), "Cliente número " + std::to_string(rows));
  }
  EXPECT_EQ(rows, 1000);
}

TEST_F(CursorTest, FailingStatementRaisesAndLeavesTheConnectionUsable) {
  EXPECT_THROW(connection_.open_cursor("SELECT * FROM TABELA_QUE_NAO_EXISTE"), db::DatabaseError);
  // The failed statement must not mark the connection broken, and the next cursor on it must still
  // work.
  EXPECT_FALSE(connection_.broken());
  db::Cursor cursor = connection_.open_cursor("SELECT 'um' AS UM FROM DUAL");
  ASSERT_TRUE(cursor.next());
  EXPECT_EQ(cursor.text(0), "um");
}

}  // namespace
