#pragma once

#include <string>

namespace host {

// The machine's local IPv4 address: the first one the resolver reports for the
// host name; "127.0.0.1" when it reports none.
std::string local_ipv4_address();

}  // namespace host
