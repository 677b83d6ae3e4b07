#pragma once

#include <vector>

#include "dataset/column_typing.h"
#include "dataset/row_cursor.h"
#include "db/cursor.h"

namespace dataset {

// The rows of a database query (db::Cursor) as dataset rows, columns typed by
// dataset_column(). REQUIRES: `cursor` outlives this object.
class DbRowCursor : public RowCursor {
 public:
  explicit DbRowCursor(db::Cursor& cursor, const ColumnTyping& typing = {});

  const std::vector<Column>& columns() const override { return columns_; }

  // Throws db::DatabaseError when reading fails, DatasetError when a decimal
  // column typed as an integer holds something else.
  bool next(std::vector<Cell>& row) override;

 private:
  void read_cell(std::size_t column, Cell& cell) const;

  db::Cursor& cursor_;
  std::vector<Column> columns_;
};

}  // namespace dataset
