#pragma once

#include <string>
#include <vector>

#include "db/parameters.h"

#include "services/common/list_request.h"

namespace services {

// What a list method numbers and pages: its inner statement and which of its
// rows count.
struct ListSource {
  // The method's own statement, with its own ORDER BY.
  std::string inner;
  // A row is numbered only when this column is not null. A plain column name.
  std::string key_column;
  // Further conditions a numbered row meets, fixed text on the alias X (for
  // example "X.SERVICO_ENCERRADO = 'N'"); never a value a device sent.
  std::vector<std::string> conditions = {};
  // The columns the non-count modes select, after LINHA; empty selects every
  // column. Plain column names.
  std::vector<std::string> columns = {};
  // The values bound to the "?" marks of `inner`, in order (a value read once
  // per call rather than once per row, for example).
  db::Params params = {};
  // The name of the row number the wrapper adds and a window pages on; a
  // list whose inner rows already have a LINHA column names it otherwise.
  // A plain column name.
  std::string row_number = "LINHA";
};

// The statement a list download runs around a method's inner statement:
//   count:  " SELECT COUNT(*) QTD " + wrapper
//   other:  " SELECT * " + wrapper      (" SELECT LINHA, A, B " with columns A, B)
//   window: the same, then " WHERE LINHA BETWEEN " + vInicio + " AND " + vFim
// where the wrapper numbers the rows that pass the guard, in the inner
// statement's own order:
//   " FROM (SELECT ROWNUM LINHA, X.* FROM (" + inner + " ) X "   (X.A, X.B with columns)
//   + " WHERE X." + key_column + " IS NOT NULL" + (" AND " + condition)... + ") Z"
// LINHA stands for the source's row_number. The key column, the columns and
// the row number must be plain names (db::InvalidSqlValue otherwise).
std::string list_statement(const ListRequest& request, const ListSource& source);

}  // namespace services
