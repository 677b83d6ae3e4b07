#pragma once

#include <vector>

#include "dataset/cell.h"
#include "dataset/column.h"

namespace dataset {

// Where a dataset's rows come from, one at a time, so that a large result is
// never held whole. Implementations: DbRowCursor (a database query), and any
// in-memory source.
class RowCursor {
 public:
  virtual ~RowCursor() = default;

  // The columns, known before the first row and fixed afterwards.
  virtual const std::vector<Column>& columns() const = 0;

  // Fills `row` (resized to one cell per column) with the next row and
  // returns true, or returns false when no row is left. Throws whatever the
  // source throws when it fails.
  virtual bool next(std::vector<Cell>& row) = 0;
};

}  // namespace dataset
