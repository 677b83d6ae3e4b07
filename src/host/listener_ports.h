#pragma once

#include <cstdint>
#include <string>

namespace host {

// The ports that the configured port text gives the two transports.
struct ListenerPorts {
  int http = 0;
  // The desktop original's TCP transport took the number written as the port
  // text followed by "212" (211 → 211212) and bound its lower 16 bits (14604).
  // That transport is not built here; the numbers are kept for the log.
  std::int32_t tcp_configured = 0;
  std::uint16_t tcp_bound = 0;
};

// Throws std::invalid_argument when the text is not a decimal integer, when the
// "212" extension does not fit a 32-bit integer, or when the HTTP port is
// outside 1..65535.
ListenerPorts listener_ports(const std::string& port_text);

}  // namespace host
