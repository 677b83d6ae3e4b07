#include "host/log_escape.h"

#include <cstdio>

namespace host {
namespace {

std::string hex_escape(const char* format, unsigned code) {
  char text[8];
  std::snprintf(text, sizeof text, format, code);
  return text;
}

// The escape of one ASCII control character, or nothing for any other byte.
std::string ascii_control_escape(unsigned char byte) {
  switch (byte) {
    case '\r': return "\\r";
    case '\n': return "\\n";
    case '\t': return "\\t";
    default: break;
  }
  if (byte < 0x20 || byte == 0x7F) return hex_escape("\\x%02X", byte);
  return {};
}

// U+0080-U+009F travel in UTF-8 as C2 80 to C2 9F.
bool is_c1_control(std::string_view text, std::size_t at) {
  // The bound is checked before the next byte is read, so a lone C2 at the end of the text is
  // copied as it is.
  return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

}  // namespace

std::string escape_control_characters(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (std::string escape = ascii_control_escape(byte); !escape.empty()) {
      escaped += escape;
    } else if (is_c1_control(text, at)) {
      escaped += hex_escape("\\u%04X", static_cast<unsigned char>(text[++at]));
    } else {
      escaped += text[at];
    }
  }
  return escaped;
}

}  // namespace host
