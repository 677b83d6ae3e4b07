/*
 * Numbers names in first-use order; the map makes a repeated name return its first index.
 */
#include "dataset/name_dictionary.h"

#include "dataset/little_endian.h"
#include "dataset/text_encoding.h"

namespace dataset {
namespace {

constexpr std::size_t kFirstReservedIndex = 254;
constexpr std::string_view kReservedPlaceholders[] = {"<end>", "<begin>"};

}  // namespace

std::uint16_t NameDictionary::index_of(std::string_view name) {
  if (auto found = indices_.find(std::string(name)); found != indices_.end()) return found->second;
  // When indices 0 to 253 are taken, the two placeholders fill 254 and 255, so the next name gets
  // 256. Placeholders are never put in the map.
  if (names_.size() == kFirstReservedIndex) {
    for (std::string_view placeholder : kReservedPlaceholders) names_.emplace_back(placeholder);
  }
  auto index = static_cast<std::uint16_t>(names_.size());
  names_.emplace_back(name);
  indices_.emplace(names_.back(), index);
  return index;
}

void NameDictionary::append_entries(std::string& out) const {
  std::string utf16;
  for (const std::string& name : names_) {
    utf16.clear();
    append_utf16le(utf16, name);
    // The prefix counts bytes, not characters: "ab" is written as 04 00 followed by four bytes.
    append_uint16(out, static_cast<std::uint16_t>(utf16.size()));
    out += utf16;
  }
}

}  // namespace dataset
