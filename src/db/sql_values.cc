/*
 * Guards text that is pasted into SQL statements. quoted() doubles single quotes. Each validator
 * trims blanks, checks the trimmed text against a fixed shape and returns that trimmed text, or
 * calls refuse(), whose InvalidSqlValue message quotes the input as it was received.
 */
#include "db/sql_values.h"

#include <cctype>

#include "db/database_error.h"
#include "text/ascii_text.h"

namespace db {
namespace {

[[noreturn]] void refuse(std::string_view expected, std::string_view value) {
  throw InvalidSqlValue("Valor inválido para " + std::string(expected) + ": '" +
                        std::string(value) + "'");
}

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Digits with an optional leading sign; `point` allows one '.' between digits.
bool is_number(std::string_view text, bool point) {
  // The sign is stripped before the other checks, so "-" alone becomes empty and fails, and a
  // second sign fails as a non-digit.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  // The limit of 40 characters is counted after the sign is removed.
  if (text.empty() || text.size() > 40) return false;
  bool seen_point = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_digit(text[i])) continue;
    // A point needs a digit on each side and may appear only once: "1.5" passes, while ".5", "5."
    // and "1.2.3" fail.
    bool between_digits = i > 0 && i + 1 < text.size();
    if (point && text[i] == '.' && !seen_point && between_digits) {
      seen_point = true;
      continue;
    }
    return false;
  }
  return true;
}

bool is_simple_name(std::string_view name) {
  // A name has 1 to 128 characters, and the first of them must be a letter.
  if (name.empty() || name.size() > 128) return false;
  if (!std::isalpha(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$' && c != '#') {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string quoted(std::string_view value) {
  std::string literal = "'";
  for (char c : value) {
    literal += c;
    // Each quote is followed by a second one, so O'Neil becomes 'O''Neil'.
    if (c == '\'') literal += '\'';
  }
  literal += '\'';
  return literal;
}

std::string quoted_or_null(std::string_view value) {
  return value.empty() ? "NULL" : quoted(value);
}

std::string integer_value(std::string_view value) {
  std::string_view text = text::trimmed(value);
  if (!is_number(text, false)) refuse("número inteiro", value);
  return std::string(text);
}

std::string decimal_value(std::string_view value) {
  std::string_view text = text::trimmed(value);
  if (!is_number(text, true)) refuse("número decimal", value);
  return std::string(text);
}

std::string identifier(std::string_view value) {
  std::string_view text = text::trimmed(value);
  // Only the first dot splits the name. For "A.B.C" the second part is "B.C", which fails because
  // a dot is not allowed inside a simple name.
  std::size_t dot = text.find('.');
  bool valid = dot == std::string_view::npos
                   ? is_simple_name(text)
                   : is_simple_name(text.substr(0, dot)) && is_simple_name(text.substr(dot + 1));
  if (!valid) refuse("identificador", value);
  return std::string(text);
}

}  // namespace db
