#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "remote/access_options.h"
#include "remote/client_network.h"
#include "remote/http_exchange.h"

namespace remote {

// Decides, before a request reaches any method, whether its client may call:
// first by network (403 outside the allowed networks), then by Basic
// credentials (401 with a challenge when they are missing or wrong). With
// both checks off every request passes.
//
// Thread-safe (const after construction).
class AccessGate {
 public:
  // Throws std::invalid_argument when a network text is not CIDR, or when
  // Basic authentication is on without users.
  explicit AccessGate(const AccessOptions& options);

  // The refusal for a request from `client` carrying the Authorization header
  // `authorization` (empty when absent), or nothing when it may go on.
  std::optional<HttpReply> refusal(const boost::asio::ip::address& client,
                                   std::string_view authorization) const;

 private:
  bool network_allowed(const boost::asio::ip::address& client) const;

  std::vector<ClientNetwork> networks_;
  bool basic_authentication_;
  std::vector<HttpUser> users_;
  std::string challenge_;
};

}  // namespace remote
