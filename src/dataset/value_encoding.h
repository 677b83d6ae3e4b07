#pragma once

#include <string>

#include "dataset/cell.h"
#include "dataset/column.h"

namespace dataset {

// Appends the row value `cell` of `column` (not NULL) in the storage stream's
// encoding for the column's type. Throws DatasetError, naming the column, for
// a value the type cannot carry: a text longer than the column's Size, an
// integer out of the type's range, a date before year 1.
void append_value(std::string& out, const Column& column, const Cell& cell);

}  // namespace dataset
