/*
 * Checks the text forms values take for display and how dates are read back. decimal_text
 * normalises what drivers return: a point or comma, exponents, leading zeros and padding all
 * become a plain number with a comma and no trailing zeros. date_time_text writes DD/MM/YYYY and
 * adds the time only when it is not midnight. money_text groups thousands with points and rounds
 * to two decimals. parse_date_time_text reads the regional and the ISO form, and refuses anything
 * else with nullopt.
 */
#include "db/text_form.h"

#include <gtest/gtest.h>

#include "db/database_error.h"

namespace {

struct TextCase {
  const char* raw;
  const char* expected;
};

TEST(DecimalText, NormalisesWhatDriversReturn) {
  const TextCase cases[] = {
      {"0", "0"},
      {"42", "42"},
      {"-42", "-42"},
      {"1234.50", "1234,5"},
      {"1234.00", "1234"},
      {"1234,5", "1234,5"},
      {".5", "0,5"},
      {"-.5", "-0,5"},
      {"-0.000", "0"},
      {"007.10", "7,1"},
      {"12345678901234567890.123", "12345678901234567890,123"},
      {"1E+20", "100000000000000000000"},
      {"1.5e-3", "0,0015"},
      {"-2.5E2", "-250"},
      {" 3.0 ", "3"},
  };
  // For example, 1.5e-3 becomes 0,0015, -0.000 loses its sign to give 0, and 007.10 becomes 7,1.
  for (const auto& c : cases) {
    EXPECT_EQ(db::decimal_text(c.raw), c.expected) << "raw: " << c.raw;
  }
}

TEST(DecimalText, RefusesTextThatIsNotANumber) {
  // An exponent as large as 1e+9999 is refused like malformed text.
  for (const char* raw : {"", "abc", "1.2.3", "12a", "-", "1e", "1e+9999"}) {
    EXPECT_THROW(db::decimal_text(raw), db::InvalidSqlValue) << "raw: " << raw;
  }
}

TEST(DateTimeText, OmitsMidnightAndPadsFields) {
  EXPECT_EQ(db::date_time_text({2022, 1, 14, 0, 0, 0}), "14/01/2022");
  EXPECT_EQ(db::date_time_text({2022, 1, 14, 10, 30, 5}), "14/01/2022 10:30:05");
  // One second past midnight is no longer midnight, so the time is written.
  EXPECT_EQ(db::date_time_text({2022, 12, 31, 0, 0, 1}), "31/12/2022 00:00:01");
}

TEST(MoneyText, GroupsThousandsAndRoundsToCents) {
  // -0.004 rounds to zero and loses its sign, halves round away from zero so that -1234.565 gives
  // -1.234,57, and 999.995 carries up into a new thousands group.
  const TextCase cases[] = {
      {"0", "0,00"},
      {"1234.5", "1.234,50"},
      {"1234567.891", "1.234.567,89"},
      {"0.005", "0,01"},
      {"0.004", "0,00"},
      {"-0.004", "0,00"},
      {"-1234.565", "-1.234,57"},
      {"999.995", "1.000,00"},
      {"100", "100,00"},
      {"1000", "1.000,00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(db::money_text(c.raw), c.expected) << "raw: " << c.raw;
  }
}

}  // namespace

namespace {

TEST(ParseDateTimeText, ReadsTheRegionalAndTheCanonicalForms) {
  struct Case {
    const char* text;
    std::optional<db::DateTimeParts> parts;
  };
  // Only a two-digit day and month with a four-digit year are read, and an hour is optional.
  // Impossible dates such as 29/02/2023 or 31/04/2025 give nullopt, as do hour 24 and a leading
  // space.
  const Case cases[] = {
      {"14/01/2022", db::DateTimeParts{2022, 1, 14, 0, 0, 0}},
      {"14/01/2022 10:30", db::DateTimeParts{2022, 1, 14, 10, 30, 0}},
      {"31/12/2025 23:59:59", db::DateTimeParts{2025, 12, 31, 23, 59, 59}},
      {"29/02/2024", db::DateTimeParts{2024, 2, 29, 0, 0, 0}},
      {"2025-12-31 23:59:30", db::DateTimeParts{2025, 12, 31, 23, 59, 30}},
      {"2025-12-31", db::DateTimeParts{2025, 12, 31, 0, 0, 0}},
      {"29/02/2023", std::nullopt},
      {"31/04/2025", std::nullopt},
      {"14/13/2022", std::nullopt},
      {"14/01/2022 24:00", std::nullopt},
      {"1/1/2022", std::nullopt},
      {"14/01/22", std::nullopt},
      {"14-01-2022", std::nullopt},
      {" 14/01/2022", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    auto parsed = db::parse_date_time_text(c.text);
    ASSERT_EQ(parsed.has_value(), c.parts.has_value()) << c.text;
    if (!parsed) continue;
    // The parts are compared through their text form, followed by a separate check of the seconds.
    EXPECT_EQ(db::date_time_text(*parsed), db::date_time_text(*c.parts)) << c.text;
    EXPECT_EQ(parsed->second, c.parts->second) << c.text;
  }
}

}  // namespace
