#pragma once

#include <chrono>

namespace remote {

// The operator's paths beside the REST root: /health, /ready and /metrics.
struct OperationsOptions {
  bool enabled = true;
  // /ready answers 503 when a pooled connection has not run a trivial query
  // within this time.
  std::chrono::milliseconds ready_timeout = std::chrono::seconds(5);
};

}  // namespace remote
