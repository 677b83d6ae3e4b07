#pragma once

// SQL stored in ERP tables (lot-code formulas, for example) may name its
// parameters the Oracle way, ":COD". The database layer binds "?" marks, so
// such a text is turned into one with "?" in place of each name, skipping
// what is not a parameter: quoted literals and masks ('HH24:MI:SS'), quoted
// names ("A:B"), comments and PL/SQL assignments (":=").

#include <string>
#include <string_view>
#include <vector>

#include "db/parameters.h"

namespace db {

struct NamedValue {
  std::string name;  // compared without regard to ASCII case, without the ':'
  Value value;
};

class PositionalStatement {
 public:
  // Scans `sql`. Throws InvalidSqlValue when it already holds a "?" mark
  // outside quotes (the two kinds of marks cannot be numbered together) or
  // when a quote or comment is left open.
  explicit PositionalStatement(std::string_view sql);

  // The text with "?" marks.
  const std::string& sql() const { return sql_; }
  // The name behind each "?" in order, upper case; a name used twice appears twice.
  const std::vector<std::string>& marks() const { return marks_; }
  // Each name once, in order of first appearance.
  std::vector<std::string> names() const;
  // The parameter list for the marks: each gets the value given for its name,
  // NULL when none was given.
  Params params(const std::vector<NamedValue>& values) const;

 private:
  std::string sql_;
  std::vector<std::string> marks_;
};

}  // namespace db
