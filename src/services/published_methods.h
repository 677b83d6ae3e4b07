#pragma once

#include "services/namedqueries/named_query_options.h"

namespace remote {
class MethodRegistry;
}

namespace services {

// Publishes every method of TServerMethods1 that this build carries: the
// session module's own utilities and each domain's downloads and uploads. A
// new domain adds its registration here (and its folder to CMakeLists.txt
// beside this file); nothing outside services/ changes. Call once at start-up.
// `named_queries` holds the settings of RetornaSelect.
void register_published_methods(remote::MethodRegistry& registry,
                                const namedqueries::NamedQueryOptions& named_queries = {});

}  // namespace services
