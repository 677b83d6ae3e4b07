#pragma once

#include <string>

namespace services {

// The host's current date in its short (Brazilian) form, "dd/mm/yyyy", in the
// host's local time zone: the day the ERP's screens would show on this machine.
std::string host_today();

// The host's current date and time, "dd/mm/yyyy hh:mm:ss" (a document's
// printing time).
std::string host_now();

}  // namespace services
