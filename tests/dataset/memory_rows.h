/*
 * MemoryRows serves a fixed list of rows in order, copying each into the caller's vector until the
 * list runs out. The helpers below each build a non-null Cell with one field set, or a Column.
 */
#pragma once

// Rows held in memory as a dataset::RowCursor, and short ways to write cells.

#include <string>
#include <vector>

#include "dataset/row_cursor.h"

namespace dataset_test {

// next_ is never reset, so a second pass over the same object yields no rows.
class MemoryRows : public dataset::RowCursor {
 public:
  MemoryRows(std::vector<dataset::Column> columns, std::vector<std::vector<dataset::Cell>> rows)
      : columns_(std::move(columns)), rows_(std::move(rows)) {}

  const std::vector<dataset::Column>& columns() const override { return columns_; }
  bool next(std::vector<dataset::Cell>& row) override {
    if (next_ == rows_.size()) return false;
    row = rows_[next_++];
    return true;
  }

 private:
  std::vector<dataset::Column> columns_;
  std::vector<std::vector<dataset::Cell>> rows_;
  std::size_t next_ = 0;
};

inline dataset::Cell null_cell() { return {}; }

// Each cell helper clears null and sets one field; the other fields keep their defaults.
inline dataset::Cell integer_cell(std::int64_t value) {
  dataset::Cell cell;
  cell.null = false;
  cell.integer = value;
  return cell;
}

inline dataset::Cell real_cell(double value) {
  dataset::Cell cell;
  cell.null = false;
  cell.real = value;
  return cell;
}

// Texts, decimals and bytes.
inline dataset::Cell text_cell(std::string value) {
  dataset::Cell cell;
  cell.null = false;
  cell.text = std::move(value);
  return cell;
}

inline dataset::Cell moment_cell(int year, int month, int day, int hour = 0, int minute = 0,
                                 int second = 0, int millisecond = 0) {
  dataset::Cell cell;
  cell.null = false;
  cell.moment = {year, month, day, hour, minute, second, millisecond};
  return cell;
}

// Defaults to a nullable column with size 0.
inline dataset::Column column(std::string name, dataset::DataType type, int size = 0,
                              bool nullable = true) {
  dataset::Column c;
  c.name = std::move(name);
  c.type = type;
  c.size = size;
  c.nullable = nullable;
  return c;
}

}  // namespace dataset_test
