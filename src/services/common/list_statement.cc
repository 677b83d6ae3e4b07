#include "services/common/list_statement.h"

#include "db/sql_values.h"

namespace services {

std::string list_statement(const ListRequest& request, std::string_view inner_statement,
                           std::string_view key_column) {
  ListMode mode = list_mode(request.vTipo);
  std::string sql = mode == ListMode::Count ? " SELECT COUNT(*) QTD " : " SELECT * ";
  sql += " FROM (SELECT ROWNUM LINHA, X.* FROM (";
  sql += inner_statement;
  sql += " ) X ";
  sql += " WHERE X." + db::identifier(key_column) + " IS NOT NULL) Z";
  if (mode == ListMode::Window) {
    sql += " WHERE LINHA BETWEEN " + std::to_string(request.vInicio) + " AND " +
           std::to_string(request.vFim);
  }
  return sql;
}

}  // namespace services
