#pragma once

#include <string_view>

namespace services {

// The line of dashes that closes a list download or an upload in the log.
inline constexpr std::string_view kClosingDashes = "----------------------------";

// The longer line a few lists close with (products and services).
inline constexpr std::string_view kLongClosingDashes = "------------------------------";

}  // namespace services
