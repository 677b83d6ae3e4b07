#pragma once

#include <string>

namespace services::prices {

// The host's current date in its short (Brazilian) form, "dd/mm/yyyy".
std::string host_today();

}  // namespace services::prices
