/*
 * Records each request in the histogram family keyed by method and status. It also holds one
 * process-wide ServerMetrics, a function-local static that C++ builds once, on first call, even
 * when threads race.
 */
#include "metrics/server_metrics.h"

namespace metrics {

void ServerMetrics::record_request(std::string_view method, unsigned status,
                                   std::chrono::nanoseconds elapsed) {
  requests.at(RequestKey{std::string(method.empty() ? kUnknownMethod : method), status})
      .observe(elapsed);
}

ServerMetrics& server_metrics() {
  static ServerMetrics metrics;
  return metrics;
}

}  // namespace metrics
