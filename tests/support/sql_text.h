#pragma once

// Looking into statement texts from tests.

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// One row of a table of statement texts: `fragment` occurs `times` times in
// `statement`, or, with `times` 0, is the whole statement.
struct TextCase {
  const char* what;
  std::string statement;
  std::string fragment;
  std::size_t times;
};

// Checks every row; a failure names its row and shows the statement.
inline void expect_texts(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    if (c.times == 0) {
      EXPECT_EQ(c.statement, c.fragment) << c.what;
    } else {
      EXPECT_EQ(occurrences(c.statement, c.fragment), c.times) << c.what << "\n" << c.statement;
    }
  }
}

}  // namespace test_support
