/*
 * Resolves the machine's host name to IPv4 addresses and formats the first one, falling back to
 * the loopback text on any failure.
 */
#include "host/machine_address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <memory>

namespace host {

std::string local_ipv4_address() {
  char host_name[256] = {};
  // One byte is held back, so the zeroed buffer stays terminated even if gethostname truncates the
  // name.
  if (gethostname(host_name, sizeof host_name - 1) != 0) return "127.0.0.1";
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(host_name, nullptr, &hints, &found) != 0 || !found) return "127.0.0.1";
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);
  char text[INET_ADDRSTRLEN] = {};
  // Only the first result is used; with AF_INET in the hints its ai_addr is a sockaddr_in.
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  if (!inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) return "127.0.0.1";
  return text;
}

}  // namespace host
