/*
 * Checks that device_decimal, decimal_literal and Value::number agree on a single table of inputs.
 * Every accepted text gives the same plain decimal from all three, and every refused text throws
 * InvalidSqlValue from all three. The accepted forms allow an optional sign, a decimal comma, or a
 * point when no comma appears, and surrounding spaces. Leading zeros, trailing fraction zeros and
 * the sign of negative zero are dropped, and up to 38 digits are kept. Group separators,
 * exponents, stray characters and 39 digits are refused.
 */
#include "db/device_decimal.h"

#include <gtest/gtest.h>

#include "db/database_error.h"
#include "db/value.h"

namespace {

// A null plain means all three functions must refuse device_text.
struct DecimalCase {
  const char* device_text;
  const char* plain;  // nullptr: a conversion error
};

// One table for the parser and everything built on it.
const DecimalCase kCases[] = {
    {"2,5", "2.5"},
    {"-0,75", "-0.75"},
    {"2.5", "2.5"},      // a point where no comma appears
    {"1.234", "1.234"},  // ... is a decimal point, never a group separator
    {"+3", "3"},
    {"007,50", "7.5"},
    {"-0,00", "0"},
    {" 12 ", "12"},
    {"0", "0"},
    {"12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
    {"1.234,5", nullptr},  // grouped
    {"1,234.5", nullptr},
    {"abc", nullptr},
    {"1,2,3", nullptr},
    {"1.2.3", nullptr},
    {",5", nullptr},
    {"5,", nullptr},
    {"1e5", nullptr},
    {"1 234", nullptr},
    {"-", nullptr},
    {" ", nullptr},
    {"--1", nullptr},
    {"0x10", nullptr},
    {"2,5; DROP TABLE X", nullptr},
    {"123456789012345678901234567890123456789", nullptr},  // 39 digits
};

TEST(DeviceDecimal, OneParserForEveryDeviceNumber) {
  for (const auto& c : kCases) {
    if (c.plain) {
      // device_decimal gives an optional, decimal_literal gives a string, and Value::number gives
      // a Number value whose text() must match the same plain form.
      EXPECT_EQ(db::device_decimal(c.device_text), std::optional<std::string>(c.plain))
          << c.device_text;
      EXPECT_EQ(db::decimal_literal(c.device_text), c.plain) << c.device_text;
      db::Value value = db::Value::number(c.device_text);
      EXPECT_EQ(value.kind(), db::Value::Kind::Number) << c.device_text;
      EXPECT_EQ(value.text(), c.plain) << c.device_text;
    } else {
      EXPECT_THROW(db::device_decimal(c.device_text), db::InvalidSqlValue) << c.device_text;
      EXPECT_THROW(db::decimal_literal(c.device_text), db::InvalidSqlValue) << c.device_text;
      EXPECT_THROW(db::Value::number(c.device_text), db::InvalidSqlValue) << c.device_text;
    }
  }
}

TEST(DeviceDecimal, EmptyTextIsNull) {
  EXPECT_FALSE(db::device_decimal("").has_value());
  EXPECT_EQ(db::decimal_literal(""), "NULL");
  EXPECT_TRUE(db::Value::number("").is_null());
}

TEST(DeviceDecimal, ErrorNamesTheRefusedText) {
  try {
    db::device_decimal("1.234,5");
    // Reached only if the grouped text was accepted without a throw.
    FAIL() << "accepted a grouped number";
  } catch (const db::InvalidSqlValue& error) {
    // The message quotes the refused text exactly as it was given.
    EXPECT_STREQ(error.what(), "Valor inválido para número decimal: '1.234,5'");
  }
}

}  // namespace
