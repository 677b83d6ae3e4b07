#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dataset {

// The names the storage stream refers to by index (objects, properties,
// enumeration values), numbered in order of first use and written after the
// token stream. Indices 254 and 255 never name anything: their low byte would
// read as the end-of-object and begin-object markers, so two placeholder
// entries take those places.
class NameDictionary {
 public:
  // The index of `name`, registering it on first use.
  std::uint16_t index_of(std::string_view name);

  std::size_t size() const { return names_.size(); }

  // Appends every entry: uint16 byte length, then the name in UTF-16LE.
  void append_entries(std::string& out) const;

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string, std::uint16_t> indices_;
};

}  // namespace dataset
