#pragma once

#include "services/namedqueries/named_query_options.h"

namespace remote {
class MethodRegistry;
}

namespace services::namedqueries {

// Publishes RetornaSelect(vTipo, vWhere, vOperador, vOutrasInformacoes,
// vOutrasInformacoes2, vOutrasInformacoes3: text) → the dataset container.
void register_namedqueries_methods(remote::MethodRegistry& registry,
                                   const NamedQueryOptions& options = {});

}  // namespace services::namedqueries
