#include "dataset/text_encoding.h"

#include <algorithm>
#include <array>
#include <boost/locale/utf.hpp>
#include <cstdint>
#include <iterator>

namespace dataset {
namespace {

namespace utf = boost::locale::utf;

constexpr utf::code_point kReplacement = 0xFFFD;

// Walks `utf8` code point by code point, invalid sequences read as U+FFFD.
template <typename Visit>
void for_each_code_point(std::string_view utf8, Visit&& visit) {
  const char* p = utf8.data();
  const char* const end = p + utf8.size();
  while (p != end) {
    if (static_cast<unsigned char>(*p) < 0x80) {
      visit(static_cast<utf::code_point>(*p++));
      continue;
    }
    utf::code_point c = utf::utf_traits<char>::decode(p, end);
    visit(utf::is_valid_codepoint(c) ? c : kReplacement);
  }
}

// Windows-1252 bytes 0x80-0x9F and the characters they stand for (0 where the
// code page leaves the byte undefined); every other byte is its own code point.
constexpr std::array<std::uint16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char windows1252_byte(utf::code_point c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  auto found = std::find(kHighControls.begin(), kHighControls.end(), c);
  if (c != 0 && found != kHighControls.end()) {
    return static_cast<char>(0x80 + std::distance(kHighControls.begin(), found));
  }
  return '?';
}

// Writes UTF-16LE units from `at`; returns the position after them.
char* put_unit(char* at, std::uint16_t unit) {
  at[0] = static_cast<char>(unit & 0xFF);
  at[1] = static_cast<char>(unit >> 8);
  return at + 2;
}

}  // namespace

// A UTF-8 text never has more UTF-16 units than bytes (a 4-byte sequence
// makes two units, an invalid byte one), so the room is made once and the
// units are written straight into it: this runs for every text of every row.
std::size_t append_utf16le(std::string& out, std::string_view utf8) {
  const std::size_t before = out.size();
  out.resize(before + 2 * utf8.size());
  char* const start = out.data() + before;
  char* at = start;
  for_each_code_point(utf8, [&at](utf::code_point c) {
    if (c < 0x10000) {
      at = put_unit(at, static_cast<std::uint16_t>(c));
      return;
    }
    c -= 0x10000;
    at = put_unit(at, static_cast<std::uint16_t>(0xD800 + (c >> 10)));
    at = put_unit(at, static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)));
  });
  out.resize(before + static_cast<std::size_t>(at - start));
  return static_cast<std::size_t>(at - start) / 2;
}

std::size_t append_windows1252(std::string& out, std::string_view utf8) {
  const std::size_t before = out.size();
  for_each_code_point(utf8, [&](utf::code_point c) { out += windows1252_byte(c); });
  return out.size() - before;
}

}  // namespace dataset
