#pragma once

#include "services/namedqueries/named_query_options.h"

namespace remote {
class MethodRegistry;
}

namespace host {

// Publishes every method of TServerMethods1 that this build carries: the
// session module's own utilities and each domain's downloads and uploads.
// `named_queries` holds the settings of RetornaSelect.
void register_published_methods(remote::MethodRegistry& registry,
                                const services::namedqueries::NamedQueryOptions& named_queries = {});

}  // namespace host
