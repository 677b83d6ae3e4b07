/*
 * Checks that reverse_characters reverses the order of UTF-8 code points while keeping each
 * multi-byte sequence intact. A truncated sequence or a bad continuation byte is moved as a single
 * byte.
 */
#include "services/utility/text_reverse.h"

#include <gtest/gtest.h>

namespace services::utility {
namespace {

TEST(ReverseCharacters, ReversesWholeCodePoints) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"abc", "cba"},
      {"", ""},
      {"a", "a"},
      {"ação", "oãça"},
      {"€1", "1€"},
      {"a\xF0\x9F\x98\x80"
       "b",
       "b\xF0\x9F\x98\x80"
       "a"},
      {"a\xC3",
       "\xC3"
       "a"},                       // cut sequence: the lone byte is a character
      {"\xC3\x28x", "x\x28\xC3"},  // invalid continuation
  };
  for (const Case& c : cases) EXPECT_EQ(reverse_characters(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace services::utility
