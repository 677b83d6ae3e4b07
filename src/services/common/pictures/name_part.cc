/*
 * Checks pieces of names and paths sent by devices before they reach the file system. It refuses
 * control bytes anywhere, and in a name part also "/", "\" and "..", throwing PathRefused.
 */
#include "services/common/pictures/name_part.h"

#include <algorithm>
#include <string>

#include "services/common/error_kinds.h"

namespace services::pictures {

bool has_control_character(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // The cast to unsigned keeps bytes of 0x80 and above, such as UTF-8 letters, from counting as
    // control characters where char is signed.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

void require_no_control_character(std::string_view what, std::string_view text) {
  if (has_control_character(text)) {
    throw PathRefused("Nome recusado (" + std::string(what) + "): contém caractere de controle");
  }
}

bool is_safe_name_part(std::string_view part) {
  // ".." is refused anywhere in the part, so "a..b" fails too.
  return !has_control_character(part) && part.find_first_of("/\\") == std::string_view::npos &&
         part.find("..") == std::string_view::npos;
}

void require_safe_name_part(std::string_view what, std::string_view part) {
  // Checked first so that a name with a control byte is refused without echoing it in the message.
  require_no_control_character(what, part);
  if (!is_safe_name_part(part)) {
    throw PathRefused("Nome recusado (" + std::string(what) + "): " + std::string(part));
  }
}

}  // namespace services::pictures
