// A real stand-in query, through the database adapter, into the container
// and back through our reader.

#include <gtest/gtest.h>

#include <chrono>

#include "dataset/chunked_text.h"
#include "dataset/container_writer.h"
#include "dataset/db_row_cursor.h"
#include "dataset_reader.h"
#include "db/connection.h"
#include "db/read_only_query.h"
#include "support/standin.h"

namespace dataset_test {
namespace {

// Each test gets a fresh fixture, so connection_ is opened anew per test from the settings helper.
class DbDatasetTest : public ::testing::Test {
 protected:
  // The cursor exists only inside the callback, so the container is written there into the
  // ChunkedText. A 30-second timeout applies. Passing `typing` lets a test choose how text columns
  // are declared.
  std::string container_of(const std::string& sql, const dataset::ColumnTyping& typing = {}) {
    dataset::ChunkedText text;
    db::read_only_query(connection_, sql, std::chrono::seconds(30), [&](db::Cursor& cursor) {
      dataset::DbRowCursor rows(cursor, typing);
      dataset::append_container(text, rows);
    });
    return text.str();
  }

  db::Connection connection_{test_support::standin_settings()};
};

TEST_F(DbDatasetTest, TypedColumnsAndValuesOfAQuery) {
  connection_.execute(
      "CREATE TEMPORARY TABLE DATASET_TIPOS (NR NUMBER(9,0) NOT NULL, GRANDE NUMBER(18,0),"
      " VALOR NUMBER(15,2), FATOR DOUBLE, DT_PEDIDO DATE, DT_MARCA TIMESTAMP(3),"
      " NO_CLIENTE VARCHAR2(60), OBS CLOB, HASH VARBINARY(4), FOTO BLOB)");
  // "ação!" is 5 characters but 7 UTF-8 bytes, so the value is 2,000 characters and 2,002 bytes.
  // It is bound as a parameter below.
  std::string long_text(1995, 'x');  // 2,000 characters with the ending below
  long_text.append("ação!");
  connection_.execute(
      "INSERT INTO DATASET_TIPOS VALUES (1, 123456789012345678, -1234.50, 0.5,"
      " TO_DATE('15/03/2024 13:45:30', 'DD/MM/YYYY HH24:MI:SS'), '2024-03-15 13:45:30.125',"
      " 'São João', ?, X'000102', X'89504E47')",
      {long_text});
  connection_.execute("INSERT INTO DATASET_TIPOS (NR) VALUES (2)");

  ReadContainer container = read_container(container_of("SELECT * FROM DATASET_TIPOS ORDER BY NR"));
  const ReadTable& table = container.storage.table;

  // Expected types in table order, which SELECT * follows; DATE maps to dtDateTime.
  const std::pair<const char*, const char*> columns[] = {
      {"NR", "dtInt32"},
      {"GRANDE", "dtInt64"},
      {"VALOR", "dtFmtBCD"},
      {"FATOR", "dtDouble"},
      {"DT_PEDIDO", "dtDateTime"},
      {"DT_MARCA", "dtDateTimeStamp"},
      {"NO_CLIENTE", "dtWideString"},
      {"OBS", "dtWideMemo"},
      {"HASH", "dtByteString"},
      {"FOTO", "dtBlob"},
  };
  ASSERT_EQ(table.columns.size(), std::size(columns));
  for (std::size_t i = 0; i < std::size(columns); ++i) {
    EXPECT_EQ(table.columns[i].name, columns[i].first);
    EXPECT_EQ(table.columns[i].data_type, columns[i].second) << columns[i].first;
  }
  // AllowNull is written only for nullable columns.
  EXPECT_FALSE(table.columns[0].flags.count("AllowNull")) << "NR is NOT NULL";
  EXPECT_TRUE(table.columns[1].flags.count("AllowNull"));
  // Precision and scale come from NUMBER(15,2), and the size from VARCHAR2(60).
  EXPECT_EQ(table.columns[2].precision, 15);
  EXPECT_EQ(table.columns[2].scale, 2);
  EXPECT_EQ(table.columns[6].size, 60);

  ASSERT_EQ(table.rows.size(), 2u);
  // -1234.50 is expected as "-1234.5", and the DATE gets ".000" milliseconds. The byte columns are
  // compared as raw bytes; the length constructor keeps the embedded NUL.
  const std::vector<ReadValue> first = {"1",
                                        "123456789012345678",
                                        "-1234.5",
                                        "0.5",
                                        "2024-03-15 13:45:30.000",
                                        "2024-03-15 13:45:30.125",
                                        "São João",
                                        long_text,
                                        std::string("\0\1\2", 3),
                                        "\x89PNG"};
  EXPECT_EQ(table.rows[0], first);
  // The second row inserted only NR, so every other value reads as NULL.
  std::vector<ReadValue> second(first.size(), std::nullopt);
  second[0] = "2";
  EXPECT_EQ(table.rows[1], second);
}

// The same rows as the database's own reading of them, for a stand-in table
// with demo data.
TEST_F(DbDatasetTest, RowsMatchWhatTheStatementReturnsDirectly) {
  const std::string sql = "SELECT CHAVE, VALOR FROM PARAMETRO ORDER BY CHAVE";
  db::ResultSet direct = connection_.query(sql);
  // Needs more than three rows to exist, so the comparison covers several rows.
  ASSERT_GT(direct.size(), 3u);
  ReadContainer container = read_container(container_of(sql));
  const ReadTable& table = container.storage.table;
  ASSERT_EQ(table.rows.size(), direct.size());
  for (std::size_t r = 0; r < direct.size(); ++r) {
    for (std::size_t c = 0; c < 2; ++c) {
      // NULLs must stay NULL and not become empty text; other values must equal the database's own
      // text form.
      if (direct.row(r).is_null(c)) {
        EXPECT_EQ(table.rows[r][c], std::nullopt) << r << "," << c;
      } else {
        EXPECT_EQ(table.rows[r][c], direct.row(r).text(c)) << r << "," << c;
      }
    }
  }
}

TEST_F(DbDatasetTest, AnsiTextsOnRequest) {
  ReadContainer container = read_container(container_of(
      "SELECT 'Ação' AS T FROM DUAL", dataset::ColumnTyping{dataset::TextForm::kAnsi}));
  EXPECT_EQ(container.storage.table.columns[0].data_type, "dtAnsiString");
  EXPECT_EQ(container.storage.table.rows[0][0], "Ação");
}

}  // namespace
}  // namespace dataset_test
