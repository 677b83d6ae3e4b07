#pragma once

#include <string>
#include <string_view>

namespace transfer {

// Appends `text` to `out` as a JSON string literal: quotes around, '"', '\\'
// and control characters escaped, every other byte (UTF-8 included) as is.
void append_json_string(std::string& out, std::string_view text);

}  // namespace transfer
