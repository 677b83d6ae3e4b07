#pragma once

#include <optional>

#include "remote/http_exchange.h"

namespace remote {

class OperationsEndpoints;
class RestDispatcher;

// Sends each request to what serves its path: the operator's paths (when
// turned on) or the remote methods under the REST root. The same two entry
// points as RestDispatcher.
//
// Thread-safe.
class CallRouter {
 public:
  // Both must outlive the router; `operations` is null when those paths are off.
  CallRouter(const RestDispatcher& rest, const OperationsEndpoints* operations)
      : rest_(rest), operations_(operations) {}

  // Never throws; may block (belongs on a worker thread).
  HttpReply handle(const HttpCall& call) const;
  // Never blocks, never throws; nothing when the call belongs to handle().
  std::optional<HttpReply> try_handle_inline(const HttpCall& call) const;

 private:
  bool operations_path(const HttpCall& call) const;

  const RestDispatcher& rest_;
  const OperationsEndpoints* operations_;
};

}  // namespace remote
