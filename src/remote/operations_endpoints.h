#pragma once

#include <optional>
#include <string_view>

#include "remote/http_exchange.h"

namespace remote {

class ReadinessProbe;
class SessionStore;

// The operator's paths, outside the REST root:
//   GET /health   200 while the process serves (liveness)
//   GET /ready    200 when the database answers a trivial query in time, 503
//                 otherwise (readiness: a balancer sends no devices meanwhile)
//   GET /metrics  the server's metrics in the Prometheus text format
// Any other verb on them gets 405 with "Allow: GET". A query string is ignored.
//
// Thread-safe.
class OperationsEndpoints {
 public:
  // Both must outlive the endpoints.
  OperationsEndpoints(ReadinessProbe& probe, const SessionStore& sessions);

  // Whether `target` is one of the paths above.
  static bool serves(std::string_view target);

  // The reply of a path that needs no waiting (all but /ready); otherwise
  // nothing and the call belongs to handle() on a worker. Never blocks.
  std::optional<HttpReply> try_handle_inline(const HttpCall& call) const;

  // Any of the paths; /ready blocks up to its bound.
  HttpReply handle(const HttpCall& call) const;

 private:
  HttpReply metrics_reply() const;
  HttpReply ready_reply() const;

  ReadinessProbe& probe_;
  const SessionStore& sessions_;
};

}  // namespace remote
