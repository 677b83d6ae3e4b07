/*
 * Checks formata_fone against a table of inputs. Digit strings of 8 characters get the given area
 * code; 10- or 11-character strings supply their own area code, and a 12th character is dropped.
 * Text in parentheses is tidied to "(AA) XXXX-XXXX", with an empty "()" or a missing ")" taking
 * the given area code. Any other length comes back unchanged.
 */
#include "services/utility/phone_format.h"

#include <gtest/gtest.h>

namespace services::utility {
namespace {

TEST(FormataFone, FormatsByLengthOrTidiesASplitNumber) {
  struct Case {
    const char* fone;
    const char* area;
    const char* expected;
  };
  // Lengths are counted in characters, not bytes: "ç" counts as one character, so "3456789ç" is 8
  // characters long and is formatted.
  const Case cases[] = {
      {"34567890", "11", "(11) 3456-7890"},
      {"12345", "11", "12345"},
      {"", "11", ""},
      {"123456789", "11", "123456789"},
      {"1134567890", "99", "(11) 3456-7890"},
      {"11934567890", "99", "(11) 9345-67890"},
      {"119345678901", "99", "(11) 9345-67890"},
      {"3456789", "11", "3456789"},
      {"3456789ç", "11", "(11) 3456-789ç"},    // 8 characters, 9 bytes
      {"12345ç7890", "99", "(12) 345ç-7890"},  // 10 characters, 11 bytes
      {"12345ç7", "11", "12345ç7"},            // 7 characters, 8 bytes
      {"(11) 3456-7890", "99", "(11) 3456-7890"},
      {"(11)3456-7890", "99", "(11) 3456-7890"},
      {" ( 11 ) 3456 - 7890 ", "99", "(11) 3456-7890"},
      {"()3456-7890", "21", "(21) 3456-7890"},
      {"(11) 34567890", "99", "(11) 34567890"},
      {"(11) 3456-", "99", "(11) 3456"},
      {"(34567890", "21", "(21) 34567890"},
      {"Tel (11) 3456-7890", "99", "(11) 3456-7890"},
  };
  for (const Case& c : cases) EXPECT_EQ(formata_fone(c.fone, c.area), c.expected) << c.fone;
}

}  // namespace
}  // namespace services::utility
