#pragma once

#include <string>
#include <string_view>

namespace services::utility {

// FormataFone: a telephone number in the "(area) number-suffix" form.
//
// Without "(" in `fone`:
//   10 or more characters  "(" + 1-2 + ") " + 3-6 + "-" + 7-11 (as many as there are)
//   exactly 8 characters   "(" + area + ") " + 1-4 + "-" + 5-8
//   any other length       `fone` unchanged
//
// With "(" in `fone` the number is already split by the device and is only
// tidied: whatever precedes "(" is dropped; the area part runs from "(" to the
// next ")" (empty when there is no ")"), the number part from there to the next
// "-" and the suffix part after it. Blanks around each part are removed and the
// result is "(" + area + ") " + number + "-" + suffix, without "-" when the
// suffix is empty; an empty area part takes `area`.
std::string formata_fone(std::string_view fone, std::string_view area);

}  // namespace services::utility
