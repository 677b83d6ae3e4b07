/*
 * Adapts a db::Cursor to RowCursor. The constructor types each database column once with
 * dataset_column. next advances the database cursor and reads each cell by the dataset type chosen
 * for its column, not by the database's own type.
 */
#include "dataset/db_row_cursor.h"

#include <charconv>

#include "dataset/dataset_error.h"

namespace dataset {
namespace {

// Nanoseconds are truncated to whole milliseconds: 123456789 ns becomes 123 ms.
Moment moment_of(const db::Timestamp& t) {
  return {t.year,
          t.month,
          t.day,
          t.hour,
          t.minute,
          t.second,
          static_cast<int>(t.nanosecond / 1'000'000)};
}

// The whole text must parse as a base-10 int64. A fraction such as "12.0", trailing characters, or
// a value beyond int64 throws DatasetError naming the column.
std::int64_t parse_integer(const std::string& text, const Column& column) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw DatasetError("Valor não inteiro na coluna " + column.name + ": " + text);
  }
  return value;
}

}  // namespace

DbRowCursor::DbRowCursor(db::Cursor& cursor, const ColumnTyping& typing) : cursor_(cursor) {
  for (const db::ColumnDescription& description : cursor_.columns()) {
    columns_.push_back(dataset_column(description, typing));
  }
}

bool DbRowCursor::next(std::vector<Cell>& row) {
  if (!cursor_.next()) return false;
  row.resize(columns_.size());
  for (std::size_t i = 0; i < columns_.size(); ++i) read_cell(i, row[i]);
  return true;
}

void DbRowCursor::read_cell(std::size_t i, Cell& cell) const {
  // A null cell keeps whatever value fields it held from an earlier row, because rows are reused.
  // Only this flag tells it apart.
  cell.null = cursor_.is_null(i);
  if (cell.null) return;
  const db::SqlType source = cursor_.columns()[i].type;
  switch (columns_[i].type) {
    case DataType::kBoolean:
    case DataType::kInt16:
    case DataType::kInt32:
    case DataType::kInt64:
      // A Decimal that dataset_column narrowed to an integer type is read as text and parsed, not
      // through integer().
      cell.integer = source == db::SqlType::Decimal ? parse_integer(cursor_.text(i), columns_[i])
                                                    : cursor_.integer(i);
      return;
    case DataType::kDouble: cell.real = cursor_.real(i); return;
    case DataType::kDate:
    case DataType::kTime:
    case DataType::kDateTime:
    case DataType::kDateTimeStamp: cell.moment = moment_of(cursor_.moment(i)); return;
    // Strings, memos, byte strings and kFmtBcd are all read as text, so decimals keep all their
    // digits.
    default: cell.text = cursor_.text(i); return;
  }
}

}  // namespace dataset
