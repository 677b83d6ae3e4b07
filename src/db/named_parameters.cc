/*
 * Rewrites SQL that uses named marks into SQL with "?" marks in one left-to-right pass. Quoted
 * texts and comments are copied whole, and each name is recorded upper-cased in order; params()
 * then lines up values with those recorded names. For example, "A = :cod OR B = :Cod" becomes "A =
 * ? OR B = ?" with marks COD, COD and names COD.
 */
#include "db/named_parameters.h"

#include <algorithm>
#include <cctype>

#include "db/database_error.h"
#include "db/names.h"

namespace db {
namespace {

bool starts_name(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }

bool continues_name(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

[[noreturn]] void refuse(std::string_view reason, std::string_view sql) {
  throw InvalidSqlValue(std::string(reason) + ": " + std::string(sql));
}

// The index just past the piece that starts at `i` and ends with `closing`
// (a quoted text ends at its closing quote; doubled quotes inside are two
// adjacent pieces, which comes to the same).
std::size_t skip_until(std::string_view sql, std::size_t i, std::string_view closing) {
  std::size_t end = sql.find(closing, i);
  // An unclosed quote or block comment stops the scan with an exception rather than copying the
  // rest.
  if (end == std::string_view::npos) refuse("Texto SQL com aspas ou comentário sem fim", sql);
  return end + closing.size();
}

}  // namespace

PositionalStatement::PositionalStatement(std::string_view sql) {
  sql_.reserve(sql.size());
  std::size_t i = 0;
  while (i < sql.size()) {
    char c = sql[i];
    std::size_t end = i + 1;
    if (c == '\'' || c == '"') {
      // The closing text is the same quote character that opened the piece.
      end = skip_until(sql, i + 1, std::string_view(&sql[i], 1));
    } else if (sql.compare(i, 2, "--") == 0) {
      end = sql.find('\n', i);
      // A line comment runs up to and including its newline, or to the end of the text.
      end = end == std::string_view::npos ? sql.size() : end + 1;
    } else if (sql.compare(i, 2, "/*") == 0) {
      end = skip_until(sql, i + 2, "*/");
    } else if (c == '?') {
      refuse("Texto SQL mistura '?' e parâmetros nomeados", sql);
    } else if (c == ':' && i + 1 < sql.size() && starts_name(sql[i + 1])) {
      end = i + 2;
      while (end < sql.size() && continues_name(sql[end])) ++end;
      marks_.push_back(to_upper(sql.substr(i + 1, end - i - 1)));
      sql_ += '?';
      i = end;
      continue;
    }
    sql_.append(sql.substr(i, end - i));
    i = end;
  }
}

std::vector<std::string> PositionalStatement::names() const {
  std::vector<std::string> distinct;
  for (const std::string& mark : marks_) {
    if (std::find(distinct.begin(), distinct.end(), mark) == distinct.end())
      distinct.push_back(mark);
  }
  return distinct;
}

Params PositionalStatement::params(const std::vector<NamedValue>& values) const {
  Params params;
  for (const std::string& mark : marks_) {
    // When a name is given twice, the first matching value wins.
    auto given = std::find_if(values.begin(), values.end(),
                              [&](const NamedValue& v) { return same_name(v.name, mark); });
    params.push_back(given == values.end() ? Value{} : given->value);
  }
  return params;
}

}  // namespace db
