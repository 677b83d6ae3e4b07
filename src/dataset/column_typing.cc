/*
 * Maps a database column description to the dataset column the devices read. Fixed SQL types map
 * one to one, while decimals, texts and binaries are chosen by their declared size and scale.
 * Texts take the wide or narrow form according to the ColumnTyping setting.
 */
#include "dataset/column_typing.h"

#include <algorithm>

namespace dataset {
namespace {

constexpr std::size_t kInt32Digits = 9;
constexpr std::size_t kInt64Digits = 18;
constexpr std::size_t kMaxBcdPrecision = 64;

bool has_known_size(const db::ColumnDescription& d) {
  // A size of zero or one above kLongestString counts as unknown, which sends the column to a memo
  // or blob type.
  return d.size > 0 && d.size <= kLongestString;
}

void type_decimal(const db::ColumnDescription& d, Column& column) {
  // Whole numbers of up to 9 digits fit an int32 and up to 18 fit an int64: DECIMAL(9,0) gives
  // kInt32, DECIMAL(12,0) gives kInt64, and DECIMAL(20,0) or DECIMAL(10,2) gives kFmtBcd.
  if (d.scale == 0 && d.size > 0 && d.size <= kInt32Digits) {
    column.type = DataType::kInt32;
  } else if (d.scale == 0 && d.size > 0 && d.size <= kInt64Digits) {
    column.type = DataType::kInt64;
  } else {
    column.type = DataType::kFmtBcd;
    // Precision is capped at the 64 digits append_bcd can store, and a negative scale is stored as
    // 0.
    column.precision = static_cast<int>(std::min(d.size, kMaxBcdPrecision));
    column.scale = std::max(d.scale, 0);
  }
}

void type_text(const db::ColumnDescription& d, const ColumnTyping& typing, Column& column) {
  const bool wide = typing.texts == TextForm::kWide;
  // Only a Text column with a known size becomes a string column; LongText and Other always take a
  // memo type, whatever their size.
  if (d.type == db::SqlType::Text && has_known_size(d)) {
    column.type = wide ? DataType::kWideString : DataType::kAnsiString;
    column.size = static_cast<int>(d.size);
  } else {
    column.type = wide ? DataType::kWideMemo : DataType::kMemo;
  }
}

void type_binary(const db::ColumnDescription& d, Column& column) {
  if (d.type == db::SqlType::Binary && has_known_size(d)) {
    column.type = DataType::kByteString;
    column.size = static_cast<int>(d.size);
  } else {
    column.type = DataType::kBlob;
  }
}

}  // namespace

Column dataset_column(const db::ColumnDescription& d, const ColumnTyping& typing) {
  Column column;
  column.name = d.name;
  column.nullable = d.nullable;
  switch (d.type) {
    case db::SqlType::Bit: column.type = DataType::kBoolean; break;
    case db::SqlType::TinyInt:
    case db::SqlType::SmallInt: column.type = DataType::kInt16; break;
    case db::SqlType::Integer: column.type = DataType::kInt32; break;
    case db::SqlType::BigInt: column.type = DataType::kInt64; break;
    case db::SqlType::Decimal: type_decimal(d, column); break;
    case db::SqlType::Float: column.type = DataType::kDouble; break;
    case db::SqlType::Date: column.type = DataType::kDate; break;
    case db::SqlType::Time: column.type = DataType::kTime; break;
    case db::SqlType::Timestamp:
      // A timestamp with fractional seconds becomes kDateTimeStamp, and one without becomes
      // kDateTime.
      column.type = d.scale > 0 ? DataType::kDateTimeStamp : DataType::kDateTime;
      break;
    case db::SqlType::Text:
    case db::SqlType::LongText:
    case db::SqlType::Other: type_text(d, typing, column); break;
    case db::SqlType::Binary:
    case db::SqlType::LongBinary: type_binary(d, column); break;
  }
  return column;
}

}  // namespace dataset
