/*
 * Puts telephone numbers in the "(area) number-suffix" form. Input containing "(" is split at its
 * parentheses and dash and trimmed. Other input is cut by character count, with each UTF-8
 * sequence counted as one character.
 */
#include "services/utility/phone_format.h"

#include <algorithm>
#include <vector>

#include "services/utility/utf8_characters.h"
#include "text/ascii_text.h"

namespace services::utility {

namespace {

constexpr std::size_t kLongNumberLength = 10;
constexpr std::size_t kLocalNumberLength = 8;

// ("11", "3456", "") gives "(11) 3456", with no dash.
std::string assemble(std::string_view area, std::string_view number, std::string_view suffix) {
  std::string result = "(" + std::string(area) + ") " + std::string(number);
  if (!suffix.empty()) result += "-" + std::string(suffix);
  return result;
}

std::string tidy_split_number(std::string_view fone, std::string_view fallback_area) {
  // Only reached when fone contains "(", so find never returns npos here. For " x( 11 )3456-7890
  // ", rest becomes " 11 )3456-7890 ", giving area "11", number "3456", suffix "7890".
  std::string_view rest = fone.substr(fone.find('(') + 1);
  std::string_view area;
  if (const std::size_t close = rest.find(')'); close != std::string_view::npos) {
    area = rest.substr(0, close);
    rest.remove_prefix(close + 1);
  }
  std::string_view number = rest;
  std::string_view suffix;
  if (const std::size_t dash = rest.find('-'); dash != std::string_view::npos) {
    number = rest.substr(0, dash);
    suffix = rest.substr(dash + 1);
  }
  area = text::trimmed(area);
  return assemble(area.empty() ? text::trimmed(fallback_area) : area, text::trimmed(number),
                  text::trimmed(suffix));
}

// Characters `first` to `first + count` (0-based), as many as there are.
std::string characters_from(const std::vector<std::string_view>& characters, std::size_t first,
                            std::size_t count) {
  std::string text;
  // Clamped to the character count: a short input yields fewer characters, and a first index past
  // the end yields an empty string.
  const std::size_t end = std::min(characters.size(), first + count);
  for (std::size_t i = first; i < end; ++i) text.append(characters[i]);
  return text;
}

}  // namespace

std::string formata_fone(std::string_view fone, std::string_view area) {
  if (fone.find('(') != std::string_view::npos) return tidy_split_number(fone, area);
  // Lengths and positions count characters, not bytes: a stray accented letter
  // must neither change the case nor be cut in half.
  const std::vector<std::string_view> characters = utf8_characters(fone);
  // "1134567890" gives "(11) 3456-7890", and eleven characters put five in the suffix. From the
  // twelfth character on, nothing is kept.
  if (characters.size() >= kLongNumberLength) {
    return assemble(characters_from(characters, 0, 2), characters_from(characters, 2, 4),
                    characters_from(characters, 6, 5));
  }
  if (characters.size() == kLocalNumberLength) {
    // The area argument is used as given, untrimmed: "34567890" with area "11" gives "(11)
    // 3456-7890".
    return assemble(area, characters_from(characters, 0, 4), characters_from(characters, 4, 4));
  }
  return std::string(fone);
}

}  // namespace services::utility
