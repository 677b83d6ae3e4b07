#pragma once

#include <string>
#include <string_view>

#include "services/common/list_request.h"

namespace services {

// The statement a list download runs around a method's inner statement:
//   count:  " SELECT COUNT(*) QTD " + wrapper
//   other:  " SELECT * " + wrapper
//   window: the same, then " WHERE LINHA BETWEEN " + vInicio + " AND " + vFim
// where the wrapper numbers the rows whose key column is not null, in the
// inner statement's own order:
//   " FROM (SELECT ROWNUM LINHA, X.* FROM (" + inner + " ) X "
//   + " WHERE X." + key_column + " IS NOT NULL) Z"
// `key_column` must be a plain column name (db::InvalidSqlValue otherwise).
std::string list_statement(const ListRequest& request, std::string_view inner_statement,
                           std::string_view key_column);

}  // namespace services
