#pragma once

#include <string>
#include <string_view>

namespace host {

// A log text with its control characters made visible, so that text from a
// device (a query key, a code) cannot break a log line and forge the lines
// after it: CR, LF and TAB become "\r", "\n" and "\t"; every other control
// character (U+0000-U+001F, U+007F and, in UTF-8, U+0080-U+009F) becomes
// "\xHH" or "\u00HH". Everything else, backslashes and accents included,
// stays as it is.
std::string escape_control_characters(std::string_view text);

}  // namespace host
