/*
 * Writes a JSON string literal. Runs of plain bytes are copied with a single append, and only the
 * quote, the backslash and bytes below 0x20 are escaped.
 */
#include "transfer/json_text.h"

namespace transfer {
namespace {

// Bytes from 0x80 up pass through unescaped, so UTF-8 stays as it is.
bool needs_escape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

void append_escape(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u00";
  out += kHex[c >> 4];
  out += kHex[c & 0x0f];
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  std::size_t run_start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!needs_escape(c)) continue;
    out.append(text.data() + run_start, i - run_start);
    append_escape(out, c);
    run_start = i + 1;
  }
  // Flushes the run after the last escape, or the whole text when nothing needed escaping.
  out.append(text.data() + run_start, text.size() - run_start);
  out += '"';
}

}  // namespace transfer
