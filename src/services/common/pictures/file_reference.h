#pragma once

#include <string>
#include <string_view>

namespace db {
class Connection;
}

namespace services::pictures {

// The row that refers to a picture file once its upload has committed: the
// picture is committed exactly when `table` has a row whose `column` equals
// `value` (the file's ERP path for most records, its bare name for the
// operator's photo). Known before the file is written, so that a journal can
// keep it and a recovery pass can ask the database after a crash.
struct FileReference {
  std::string table;
  std::string column;
  std::string value;

  bool operator==(const FileReference&) const = default;
};

// True when `name` can stand as a table or column name in a statement as it
// is: letters, digits and "_", starting with a letter.
bool is_plain_identifier(std::string_view name);

// Whether the database holds the row `reference` names. Throws
// std::invalid_argument when the table or the column is not a plain
// identifier (nothing is sent), db::DatabaseError when the query fails.
bool row_refers_to(db::Connection& connection, const FileReference& reference);

}  // namespace services::pictures
