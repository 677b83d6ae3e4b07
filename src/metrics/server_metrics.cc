#include "metrics/server_metrics.h"

namespace metrics {

void ServerMetrics::record_request(std::string_view method, unsigned status,
                                   std::chrono::nanoseconds elapsed) {
  const std::string name(method.empty() ? kUnknownMethod : method);
  requests.at(RequestKey{name, status}).add();
  request_seconds.at(name).observe(elapsed);
}

ServerMetrics& server_metrics() {
  static ServerMetrics metrics;
  return metrics;
}

}  // namespace metrics
