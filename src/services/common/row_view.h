#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "db/result_set.h"

namespace services {

// One row of a result, read by column name. Borrows the result: it must
// outlive the view.
class RowView {
 public:
  RowView(const db::ResultSet& rows, std::size_t index) : rows_(rows), index_(index) {}

  // The column's text form ("" for NULL); db::DatabaseError when the result
  // has no such column (names compared without regard to case).
  const std::string& text(std::string_view column) const { return rows_.text(index_, column); }

 private:
  const db::ResultSet& rows_;
  std::size_t index_;
};

}  // namespace services
