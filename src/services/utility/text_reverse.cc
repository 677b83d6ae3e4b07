/*
 * Reverses UTF-8 text one code point at a time: utf8_characters splits it, and the pieces are
 * joined back to front.
 */
#include "services/utility/text_reverse.h"

#include "services/utility/utf8_characters.h"

namespace services::utility {

std::string reverse_characters(std::string_view text) {
  const std::vector<std::string_view> characters = utf8_characters(text);
  std::string reversed;
  // Every byte is kept, so the result is exactly text.size() bytes long.
  reversed.reserve(text.size());
  for (auto it = characters.rbegin(); it != characters.rend(); ++it) reversed.append(*it);
  return reversed;
}

}  // namespace services::utility
