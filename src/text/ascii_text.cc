/*
 * Implements the ASCII helpers by mapping byte by byte. Any byte outside A–Z and a–z is left as it
 * is.
 */
#include "text/ascii_text.h"

#include <algorithm>

namespace text {
namespace {

// A byte of a UTF-8 sequence is 0x80 or above, so it never falls in either range, even where char
// is signed.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view trimmed(std::string_view value, std::string_view blanks) {
  const std::size_t first = value.find_first_not_of(blanks);
  // When value is empty or all blanks, the result is an empty view at its end, so it still points
  // into value.
  if (first == std::string_view::npos) return value.substr(value.size());
  const std::size_t last = value.find_last_not_of(blanks);
  // For "  ab " this gives first 2 and last 3, so the result is "ab", 2 bytes long.
  return value.substr(first, last - first + 1);
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  // The sizes are compared first, so std::equal never reads past the end of b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return upper(x) == upper(y); });
}

std::string upper_case(std::string_view value) {
  std::string result(value);
  std::transform(result.begin(), result.end(), result.begin(), upper);
  return result;
}

std::string lower_case(std::string_view value) {
  std::string result(value);
  std::transform(result.begin(), result.end(), result.begin(), lower);
  return result;
}

}  // namespace text
