#include "services/namedqueries/namedqueries_methods.h"

#include "remote/method_registry.h"
#include "services/namedqueries/retorna_select.h"

namespace services::namedqueries {

void register_namedqueries_methods(remote::MethodRegistry& registry,
                                   const NamedQueryOptions& options) {
  using namespace remote;
  // Registers RetornaSelect with six text arguments and a JSON result. The lambda captures options
  // by value, so the handler keeps its own copy after the caller's NamedQueryOptions is gone.
  registry.add(
      "RetornaSelect",
      {arg::text("vTipo"), arg::text("vWhere"), arg::text("vOperador"),
       arg::text("vOutrasInformacoes"), arg::text("vOutrasInformacoes2"),
       arg::text("vOutrasInformacoes3")},
      result::json,
      [options](CallContext& context, const std::string& vTipo, const std::string& vWhere,
                const std::string& vOperador, const std::string& vOutrasInformacoes,
                const std::string& vOutrasInformacoes2, const std::string& vOutrasInformacoes3) {
        // The braced list fills NamedQueryRequest's fields by position. The argument order must
        // therefore match the struct's member order.
        return retorna_select(context,
                              {vTipo, vWhere, vOperador, vOutrasInformacoes, vOutrasInformacoes2,
                               vOutrasInformacoes3},
                              options);
      });
}

}  // namespace services::namedqueries
