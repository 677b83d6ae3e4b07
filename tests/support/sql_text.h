#pragma once

// Looking into statement texts from tests.

#include <cstddef>
#include <string>

namespace test_support {

// How many times `part` occurs in `text` (overlapping occurrences count).
inline std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace test_support
