/*
 * Applies the "NULL" rule to a request taken by value: each listed field whose text is exactly
 * "NULL" is cleared, and the copy is returned.
 */
#include "services/namedqueries/named_query_request.h"

namespace services::namedqueries {
namespace {

void empty_when_null(std::string& value) {
  if (value == "NULL") value.clear();
}

}  // namespace

NamedQueryRequest with_null_rule(NamedQueryRequest request) {
  empty_when_null(request.vWhere);
  empty_when_null(request.vOperador);
  empty_when_null(request.vOutrasInformacoes);
  empty_when_null(request.vOutrasInformacoes2);
  empty_when_null(request.vOutrasInformacoes3);
  return request;
}

}  // namespace services::namedqueries
