/*
 * Answers the RetornaSelect call. It applies the NULL rule to the request and builds the key's
 * statement, reading parameters through Checa_Parametro on the call's connection. It then logs the
 * key, refuses a statement that fails the device SQL check, runs it read-only and encodes its rows
 * into one chunked text as a dataset container. The reply is handed both that text and the views
 * into it.
 */
#include "services/namedqueries/retorna_select.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dataset/chunked_text.h"
#include "dataset/container_writer.h"
#include "dataset/db_row_cursor.h"
#include "dataset/prefetched_rows.h"
#include "db/connection.h"
#include "db/database_error.h"
#include "db/read_only_query.h"
#include "remote/call_context.h"
#include "services/common/checa_parametro.h"
#include "services/namedqueries/device_sql_guard.h"
#include "services/namedqueries/named_query_catalog.h"

namespace services::namedqueries {

remote::JsonText retorna_select(remote::CallContext& context, NamedQueryRequest request,
                                const NamedQueryOptions& options) {
  request = with_null_rule(std::move(request));
  db::Connection& connection = context.connection();
  const StatementContext statement_context{
      connection.dialect(),
      [&context](const std::string& key) { return Checa_Parametro(context, key, false); }};
  const std::string statement = retorna_select_statement(request, statement_context);
  context.log("RetornaSelect - " + request.vTipo);
  // The check runs on the finished statement, after the log line, so a refused key is still
  // logged.
  if (std::optional<std::string> refusal = device_sql_refusal(statement)) {
    throw db::InvalidSqlValue(*refusal);
  }

  auto text = std::make_shared<dataset::ChunkedText>();
  db::read_only_query(connection, statement, options.statement_time_limit, [&](db::Cursor& cursor) {
    dataset::DbRowCursor rows(cursor);
    dataset::PrefetchedRows fetched_ahead(rows);  // fetching overlaps encoding
    dataset::append_container(*text, fetched_ahead, options.container);
  });
  // The views are taken here because `text` is moved into the reply on the next line.
  std::vector<std::string_view> blocks = text->blocks();
  return remote::JsonText{{std::move(text), std::move(blocks)}};
}

}  // namespace services::namedqueries
