/*
 * Both helpers forward to the ASCII routines of text/ascii_text.h.
 */
#include "db/names.h"

#include "text/ascii_text.h"

namespace db {

bool same_name(std::string_view a, std::string_view b) { return text::equal_ignoring_case(a, b); }

std::string to_upper(std::string_view name) { return text::upper_case(name); }

}  // namespace db
