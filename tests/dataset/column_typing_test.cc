/*
 * Checks how dataset_column turns a database column description into a dataset column: the type
 * chosen, the size, precision and scale it keeps, and how the text form and the description's
 * nullability change the result.
 */
#include "dataset/column_typing.h"

#include <gtest/gtest.h>

namespace {

using dataset::DataType;
using db::SqlType;

TEST(ColumnTyping, EachDatabaseTypeBecomesADatasetType) {
  // Size, precision and scale default to zero. A case lists them only where the expected column
  // keeps them: sized text and bytes keep their size, and decimals mapped to kFmtBcd keep
  // precision and scale.
  struct Case {
    db::ColumnDescription described;
    DataType type;
    int size = 0;
    int precision = 0;
    int scale = 0;
  };
  // With scale 0, a decimal of 9 digits fits kInt32 and one of 10 to 18 digits fits kInt64. A
  // decimal of 19 or more digits, with any scale, or with an unstated length of 0 stays kFmtBcd.
  // Text up to 32000 keeps its size; 32001 or 0 becomes kWideMemo. A timestamp with scale 6
  // becomes kDateTimeStamp.
  const Case cases[] = {
      {{"B", SqlType::Bit, 1, 0}, DataType::kBoolean},
      {{"T", SqlType::TinyInt, 3, 0}, DataType::kInt16},
      {{"S", SqlType::SmallInt, 5, 0}, DataType::kInt16},
      {{"I", SqlType::Integer, 10, 0}, DataType::kInt32},
      {{"G", SqlType::BigInt, 19, 0}, DataType::kInt64},
      {{"N9", SqlType::Decimal, 9, 0}, DataType::kInt32},
      {{"N10", SqlType::Decimal, 10, 0}, DataType::kInt64},
      {{"N18", SqlType::Decimal, 18, 0}, DataType::kInt64},
      {{"N19", SqlType::Decimal, 19, 0}, DataType::kFmtBcd, 0, 19, 0},
      {{"VALOR", SqlType::Decimal, 15, 2}, DataType::kFmtBcd, 0, 15, 2},
      // An unconstrained NUMBER (a SUM, a division) keeps its fractions.
      {{"SOMA", SqlType::Decimal, 0, 0}, DataType::kFmtBcd, 0, 0, 0},
      {{"NUMERO", SqlType::Decimal, 38, 0}, DataType::kFmtBcd, 0, 38, 0},
      {{"F", SqlType::Float, 15, 0}, DataType::kDouble},
      {{"D", SqlType::Date, 10, 0}, DataType::kDate},
      {{"H", SqlType::Time, 8, 0}, DataType::kTime},
      {{"DT", SqlType::Timestamp, 19, 0}, DataType::kDateTime},
      {{"TS", SqlType::Timestamp, 26, 6}, DataType::kDateTimeStamp},
      {{"NOME", SqlType::Text, 60, 0}, DataType::kWideString, 60},
      {{"LONGO", SqlType::Text, 32000, 0}, DataType::kWideString, 32000},
      {{"ENORME", SqlType::Text, 32001, 0}, DataType::kWideMemo},
      {{"SEM_TAMANHO", SqlType::Text, 0, 0}, DataType::kWideMemo},
      {{"CLOB", SqlType::LongText, 2147483647, 0}, DataType::kWideMemo},
      {{"OUTRO", SqlType::Other, 36, 0}, DataType::kWideMemo},
      {{"RAW", SqlType::Binary, 16, 0}, DataType::kByteString, 16},
      {{"BLOB", SqlType::LongBinary, 0, 0}, DataType::kBlob},
  };
  for (const Case& c : cases) {
    // The empty braces give the default typing. The name streamed after each check tells which
    // case failed.
    dataset::Column column = dataset::dataset_column(c.described, {});
    EXPECT_EQ(column.name, c.described.name);
    EXPECT_EQ(column.type, c.type) << c.described.name;
    EXPECT_EQ(column.size, c.size) << c.described.name;
    EXPECT_EQ(column.precision, c.precision) << c.described.name;
    EXPECT_EQ(column.scale, c.scale) << c.described.name;
  }
}

// With kAnsi, text maps to the ANSI types while integers are unchanged. The description's fifth
// value must reach the column's nullable flag as given.
TEST(ColumnTyping, AnsiFormAndNullability) {
  dataset::ColumnTyping ansi{dataset::TextForm::kAnsi};
  EXPECT_EQ(dataset::dataset_column({"N", SqlType::Text, 40, 0}, ansi).type, DataType::kAnsiString);
  EXPECT_EQ(dataset::dataset_column({"M", SqlType::LongText, 0, 0}, ansi).type, DataType::kMemo);
  EXPECT_EQ(dataset::dataset_column({"I", SqlType::Integer, 10, 0}, ansi).type, DataType::kInt32);
  EXPECT_FALSE(dataset::dataset_column({"C", SqlType::Integer, 10, 0, false}, {}).nullable);
  EXPECT_TRUE(dataset::dataset_column({"C", SqlType::Integer, 10, 0, true}, {}).nullable);
}

}  // namespace
