/*
 * Checks whether the row of a committed upload exists. The table and column names are validated as
 * plain identifiers before they are pasted into the query, while the value is bound.
 */
#include "services/common/pictures/file_reference.h"

#include <stdexcept>

#include "db/connection.h"

namespace services::pictures {

namespace {

bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool ascii_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool is_plain_identifier(std::string_view name) {
  // The first character must be a letter, so "", "1A" and "_X" are refused. Only ASCII letters and
  // digits pass, whatever the locale.
  if (name.empty() || !ascii_letter(name.front())) return false;
  for (char c : name) {
    if (!ascii_letter(c) && !ascii_digit(c) && c != '_') return false;
  }
  return true;
}

bool row_refers_to(db::Connection& connection, const FileReference& reference) {
  // The check runs before any statement is built, so a refused name never reaches the connection.
  if (!is_plain_identifier(reference.table) || !is_plain_identifier(reference.column)) {
    throw std::invalid_argument("Referência de arquivo inválida: " + reference.table + "." +
                                reference.column);
  }
  // The value is bound, never placed in the text.
  const db::ResultSet rows = connection.query("SELECT 1 ACHOU FROM " + reference.table + " WHERE " +
                                                  reference.column + " = ? AND ROWNUM = 1",
                                              {reference.value});
  // With ROWNUM = 1 at most one row comes back, so an empty result alone means no row refers to
  // the file.
  return !rows.empty();
}

}  // namespace services::pictures
