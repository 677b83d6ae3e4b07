#pragma once

#include <string>
#include <string_view>

namespace services::utility {

// `text` with its characters in reverse order. The text is UTF-8, so a
// character is a whole code point ("ação" gives "oãça"); a byte that starts no
// valid sequence counts as one character of its own.
std::string reverse_characters(std::string_view text);

}  // namespace services::utility
