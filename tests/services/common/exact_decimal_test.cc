/*
 * Checks services::ExactDecimal, which reads decimal text written with either a comma or a point,
 * adds, subtracts and rounds it exactly, and prints it back with plain_text. plain_text writes a
 * point, drops leading integer zeros and trailing fraction zeros, and writes negative zero as "0".
 * Bad text and results too large both raise db::InvalidSqlValue, the same exception the parse
 * tests expect.
 */
#include <gtest/gtest.h>

#include "db/database_error.h"
#include "services/common/exact_decimal.h"

namespace {

using services::ExactDecimal;

// Parses and prints back in one step so every case compares text with text; a parse failure throws
// out of the EXPECT and ends the whole test rather than one case.
std::string plain(std::string_view text) { return ExactDecimal::parse(text).plain_text(); }

TEST(ExactDecimal, ReadsCommaAndPointFormsExactly) {
  // The last case shows that 38 nines still parse, while the next test refuses a 1 followed by 38
  // zeros, so integers up to 10^38 - 1 fit.
  const std::pair<const char*, const char*> cases[] = {
      {"1234,5", "1234.5"},
      {"1234.5", "1234.5"},
      {"-0,25", "-0.25"},
      {"+7", "7"},
      {"007", "7"},
      {"2,500", "2.5"},
      {"0,0", "0"},
      {"-0", "0"},
      {"100.555", "100.555"},
      {"99999999999999999999999999999999999999", "99999999999999999999999999999999999999"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(plain(text), expected) << text;
}

TEST(ExactDecimal, RefusesWhatIsNotOneDecimalNumber) {
  // Each text breaks one rule: nothing, a sign alone, letters, both separators, two separators, an
  // exponent, a blank at either end, a trailing separator, or 10^38.
  for (const char* text : {"", "-", "abc", "1.234,5", "1,2,3", "1e5", " 1", "1 ", "1,", ",5x",
                           "12a", "100000000000000000000000000000000000000"}) {
    EXPECT_THROW(ExactDecimal::parse(text), db::InvalidSqlValue) << "'" << text << "'";
  }
}

TEST(ExactDecimal, AddsAndSubtractsWithoutBinaryFractions) {
  const ExactDecimal tenth = ExactDecimal::parse("0,1");
  EXPECT_EQ((tenth + ExactDecimal::parse("0,2")).plain_text(), "0.3");
  EXPECT_EQ((ExactDecimal::parse("1951,88") - ExactDecimal::parse("50")).plain_text(), "1901.88");
  EXPECT_EQ((-ExactDecimal::parse("50")).abs().plain_text(), "50");
  EXPECT_TRUE((tenth - tenth).is_zero());
  EXPECT_TRUE(ExactDecimal::parse("-0,01").is_negative());
  // Equality compares values, not the text they came from, so a trailing zero and the other
  // separator make no difference.
  EXPECT_EQ(ExactDecimal::parse("2,50"), ExactDecimal::parse("2.5"));
  // One more than the largest value overflows and is refused with the parse exception instead of
  // wrapping.
  EXPECT_THROW(
      ExactDecimal::parse("99999999999999999999999999999999999999") + ExactDecimal::parse("1"),
      db::InvalidSqlValue);
}

// ABNT NBR 5891, as the ERP's F_ROUND_ABNT: an exact half goes to the even
// digit; anything beyond the half goes away from zero. Binary doubles would
// give 2.67 for 2.675 and 1.00 for 1.005.
TEST(ExactDecimal, RoundsByAbntWithTiesToTheEvenDigit) {
  struct Case {
    const char* value;
    int places;
    const char* rounded;
  };
  const Case cases[] = {
      {"0.125", 2, "0.12"},   {"0.135", 2, "0.14"},     {"2.675", 2, "2.68"},
      {"1.005", 2, "1"},      {"301.665", 2, "301.66"}, {"309.205", 2, "309.2"},
      {"7.525", 2, "7.52"},   {"0.1251", 2, "0.13"},    {"0.1249", 2, "0.12"},
      {"-0.125", 2, "-0.12"}, {"-2.675", 2, "-2.68"},   {"-0.1251", 2, "-0.13"},
      {"12.5", 0, "12"},      {"13.5", 0, "14"},        {"4.7355", 2, "4.74"},
      {"12.3", 2, "12.3"},
  };
  // Worked cases: 0.125 lies exactly halfway, and its kept digit 2 is even, so it stays 0.12. In
  // 0.135 the digit 3 is odd, so it goes up to 0.14. 0.1251 is past the half and gives 0.13.
  // Negatives mirror this. plain_text then turns 1.00 into "1".
  for (const Case& c : cases) {
    EXPECT_EQ(ExactDecimal::parse(c.value).rounded(c.places).plain_text(), c.rounded) << c.value;
  }
}

}  // namespace
