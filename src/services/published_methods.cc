/*
 * Gathers every domain's registration into one start-up call. All domains write into the same
 * registry, so the names they publish must differ across domains. Only the named-queries domain
 * receives settings from the caller.
 */
#include "services/published_methods.h"

#include "services/catalog/catalog_methods.h"
#include "services/files/files_methods.h"
#include "services/masterdata/masterdata_methods.h"
#include "services/namedqueries/namedqueries_methods.h"
#include "services/prices/prices_methods.h"
#include "services/sales/sales_methods.h"
#include "services/utility/utility_methods.h"

namespace services {

void register_published_methods(remote::MethodRegistry& registry,
                                const namedqueries::NamedQueryOptions& named_queries) {
  utility::register_utility_methods(registry);
  masterdata::register_masterdata_methods(registry);
  catalog::register_catalog_methods(registry);
  prices::register_prices_methods(registry);
  files::register_files_methods(registry);
  sales::register_sales_methods(registry);
  // The caller's NamedQueryOptions pass straight through. With the header's default they are
  // empty, value-initialised settings.
  namedqueries::register_namedqueries_methods(registry, named_queries);
}

}  // namespace services
