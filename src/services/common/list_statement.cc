/*
 * Generates the Oracle SQL of a list download by wrapping the source's inner statement in a
 * ROWNUM-numbered query. The outer level then counts, selects or windows the rows, as vTipo asks.
 */
#include "services/common/list_statement.h"

#include "db/sql_values.h"

namespace services {
namespace {

// "A, B" or, with a prefix, "X.A, X.B".
std::string column_list(const std::vector<std::string>& columns, const std::string& prefix) {
  std::string list;
  for (const std::string& column : columns) {
    if (!list.empty()) list += ", ";
    list += prefix + db::identifier(column);
  }
  return list;
}

std::string head(ListMode mode, const ListSource& source) {
  if (mode == ListMode::Count) return " SELECT COUNT(*) QTD ";
  // With no columns named, everything in Z is selected, the row number column included.
  if (source.columns.empty()) return " SELECT * ";
  return " SELECT " + db::identifier(source.row_number) + ", " + column_list(source.columns, "") +
         " ";
}

std::string numbered_columns(const ListSource& source) {
  return source.columns.empty() ? "X.*" : column_list(source.columns, "X.");
}

std::string guard(const ListSource& source) {
  std::string where = " WHERE X." + db::identifier(source.key_column) + " IS NOT NULL";
  for (const std::string& condition : source.conditions) where += " AND " + condition;
  return where;
}

}  // namespace

std::string list_statement(const ListRequest& request, const ListSource& source) {
  const ListMode mode = list_mode(request.vTipo);
  std::string sql = head(mode, source);
  const std::string row_number = db::identifier(source.row_number);
  // Numbers are assigned one level down so that the outer BETWEEN can filter on them; ROWNUM
  // itself cannot be given a lower bound in its own query block.
  sql += " FROM (SELECT ROWNUM " + row_number + ", " + numbered_columns(source) + " FROM (";
  sql += source.inner;
  sql += " ) X ";
  sql += guard(source) + ") Z";
  if (mode == ListMode::Window) {
    // With vInicio 11 and vFim 20, this appends " WHERE <row number> BETWEEN 11 AND 20", with both
    // ends included.
    sql += " WHERE " + row_number + " BETWEEN " + std::to_string(request.vInicio) + " AND " +
           std::to_string(request.vFim);
  }
  return sql;
}

}  // namespace services
