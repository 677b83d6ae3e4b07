#pragma once

#include <chrono>

#include "dataset/container_options.h"

namespace services::namedqueries {

// Settings of the named query service, fixed at start-up.
struct NamedQueryOptions {
  // The reply's shape: envelope variant (the newer plain value by default),
  // storage format version (15 by default), dataset name QSQL.
  dataset::ContainerOptions container;
  // The database stops a named query that runs longer than this.
  std::chrono::seconds statement_time_limit{30};
};

}  // namespace services::namedqueries
