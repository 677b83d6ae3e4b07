#pragma once

#include "remote/method_values.h"
#include "services/namedqueries/named_query_options.h"
#include "services/namedqueries/named_query_request.h"

namespace remote {
class CallContext;
}

namespace services::namedqueries {

// RetornaSelect: runs the statement of the key vTipo (with vWhere appended)
// and answers with the dataset container holding its rows as the dataset
// QSQL (the reply's JSON value, written once, in blocks).
//
// Order: the "NULL" rule; the statement (parameters read as the key needs);
// the log line "RetornaSelect - " + vTipo; then the check of the whole
// statement as device SQL (device_sql_guard.h: one query beginning with
// SELECT or WITH, no ";", INTO or FOR UPDATE), so an unknown key's vWhere
// and PESQUISA_CAMPO_DINAMICO_VENDA's free statement run only as one query;
// then the statement runs in a read-only transaction, stopped after
// options.statement_time_limit.
//
// Throws (an error reply, which the dispatcher logs): db::InvalidSqlValue
// for a refused statement or a value a key needs as a number, DatasetError
// for rows the container cannot carry, db::DatabaseError for what the
// database refuses.
remote::JsonText retorna_select(remote::CallContext& context, NamedQueryRequest request,
                                const NamedQueryOptions& options);

}  // namespace services::namedqueries
