/*
 * Finds result-set columns by name through same_name and reads one cell's text by row index and
 * column name.
 */
#include "db/result_set.h"

#include <algorithm>

#include "db/database_error.h"
#include "db/names.h"

namespace db {

bool ResultSet::has_column(std::string_view name) const {
  return std::any_of(columns_.begin(), columns_.end(),
                     [&](const Column& column) { return same_name(column.name, name); });
}

// This is a linear scan, and with duplicate names the leftmost column wins.
std::size_t ResultSet::column_index(std::string_view name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (same_name(columns_[i].name, name)) return i;
  }
  throw DatabaseError("Campo '" + std::string(name) + "' não encontrado");
}

// A bad row index throws std::out_of_range from rows_.at(), and an unknown column name throws
// DatabaseError.
const std::string& ResultSet::text(std::size_t row_index, std::string_view name) const {
  return row(row_index).text(column_index(name));
}

}  // namespace db
