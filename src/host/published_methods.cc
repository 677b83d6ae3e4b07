/*
 * Publishes the server's remote methods into one registry. The utility methods go first, then each
 * service domain's methods.
 */
#include "host/published_methods.h"

#include "remote/method_registry.h"
#include "remote/utility_methods.h"
#include "services/catalog/catalog_methods.h"
#include "services/files/file_methods.h"
#include "services/masterdata/masterdata_methods.h"
#include "services/namedqueries/namedqueries_methods.h"
#include "services/sales/sales_methods.h"

namespace host {

void register_published_methods(remote::MethodRegistry& registry,
                                const services::namedqueries::NamedQueryOptions& named_queries) {
  remote::register_utility_methods(registry);
  services::masterdata::register_masterdata_methods(registry);
  services::catalog::register_catalog_methods(registry);
  services::files::register_file_methods(registry);
  services::sales::register_sales_methods(registry);
  // Only the named-query methods take settings; every other domain needs just the registry.
  services::namedqueries::register_namedqueries_methods(registry, named_queries);
}

}  // namespace host
