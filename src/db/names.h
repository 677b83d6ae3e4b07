#pragma once

// Database object and column names: Oracle reports them in upper case, other
// databases as written, so the server compares them without regard to ASCII case.

#include <string>
#include <string_view>

namespace db {

bool same_name(std::string_view a, std::string_view b);
std::string to_upper(std::string_view name);

}  // namespace db
