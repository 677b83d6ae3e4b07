/*
 * Tests three money helpers, each taking number text with a comma or a point. currency_text writes
 * "R$" with a point between thousands and a comma before two decimals, and gives empty for empty.
 * money_field writes the same grouping without the symbol, and gives 0,00 for empty. decimal_sum
 * adds exactly and prints like ExactDecimal. Bad text and sums too large raise
 * db::InvalidSqlValue.
 */
#include <gtest/gtest.h>

#include "db/database_error.h"
#include "services/common/money.h"

namespace {

using services::currency_text;
using services::decimal_sum;
using services::money_field;

TEST(CurrencyText, WritesTheBrazilianCurrencyForm) {
  // The value is rounded to cents before the sign is written, so -0.004 becomes zero and prints
  // without a minus. A negative amount puts the minus before "R$".
  const std::pair<const char*, const char*> cases[] = {
      {"1234.5", "R$ 1.234,50"},
      {"1234,5", "R$ 1.234,50"},
      {"0", "R$ 0,00"},
      {"2.675", "R$ 2,68"},
      {"0.004", "R$ 0,00"},
      {"-0.004", "R$ 0,00"},
      {"-3", "-R$ 3,00"},
      {"1234567.891", "R$ 1.234.567,89"},
      {"", ""},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(currency_text(number), text) << number;
}

TEST(CurrencyText, RefusesWhatIsNotANumber) {
  EXPECT_THROW(currency_text("abc"), db::InvalidSqlValue);
}

TEST(MoneyField, GroupsThousandsWithTwoDecimalsAndReadsNullAsZero) {
  const std::pair<const char*, const char*> cases[] = {
      {"1234.5", "1.234,50"}, {"1234,5", "1.234,50"}, {"", "0,00"},
      {"0", "0,00"},          {"-10", "-10,00"},      {"0.125", "0,13"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(money_field(number), text) << number;
  EXPECT_THROW(money_field("x"), db::InvalidSqlValue);
}

TEST(DecimalSum, AddsExactly) {
  // Empty entries count as zero, so an empty list and a list of only empty texts both give "0".
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{}, "0"},
      {{"", ""}, "0"},
      {{"389", "1050", "1234,5"}, "2673.5"},
      {{"0,1", "0,2"}, "0.3"},
      {{"0,1", "-0,1"}, "0"},
      {{"1,005", "2,0001"}, "3.0051"},
      {{"-0,25", "0,1"}, "-0.15"},
      {{"12", ""}, "12"},
  };
  for (const auto& [numbers, sum] : cases) {
    EXPECT_EQ(decimal_sum(numbers), sum) << testing::PrintToString(numbers);
  }
}

TEST(DecimalSum, RefusesWhatIsNotANumberAndSumsTooLarge) {
  EXPECT_THROW(decimal_sum({"1", "x"}), db::InvalidSqlValue);
  // The sum of 38 nines and 1 needs 39 digits and is refused instead of wrapping.
  EXPECT_THROW(decimal_sum({"99999999999999999999999999999999999999", "1"}), db::InvalidSqlValue);
}

}  // namespace
