/*
 * Sends each call to the operations endpoints when they are configured and serve its path, and to
 * the REST dispatcher otherwise. Both entry points use the same test, so handle and
 * try_handle_inline always pick the same target.
 */
#include "remote/call_router.h"

#include "remote/operations_endpoints.h"
#include "remote/rest_dispatcher.h"

namespace remote {

bool CallRouter::operations_path(const HttpCall& call) const {
  return operations_ && OperationsEndpoints::serves(call.target);
}

HttpReply CallRouter::handle(const HttpCall& call) const {
  if (operations_path(call)) return operations_->handle(call);
  return rest_.handle(call);
}

std::optional<HttpReply> CallRouter::try_handle_inline(const HttpCall& call) const {
  if (operations_path(call)) return operations_->try_handle_inline(call);
  return rest_.try_handle_inline(call);
}

}  // namespace remote
