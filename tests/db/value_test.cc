/*
 * Checks how db::Value builds and compares its values. Empty text becomes null whichever way it
 * arrives. Text stays text even when it looks like a number. Numbers and date-times keep their
 * kind and also carry a plain text rendering.
 */
#include "db/value.h"

#include <gtest/gtest.h>

#include "db/parameters.h"

namespace {

using Kind = db::Value::Kind;

TEST(Value, EmptyTextIsNullWhicheverWayItArrives) {
  // Seven routes to an empty value: a literal, empty string and string_view, an optional holding
  // empty text, an empty optional, nullopt and the default constructor.
  const db::Value empties[] = {db::Value(""),
                               db::Value(std::string()),
                               db::Value(std::string_view()),
                               db::Value(std::optional<std::string>("")),
                               db::Value(std::optional<std::string>()),
                               db::Value(std::nullopt),
                               db::Value()};
  for (const db::Value& value : empties) {
    EXPECT_TRUE(value.is_null());
    EXPECT_EQ(value.text(), "");
  }
}

TEST(Value, TextsStayTextsEvenWhenTheyLookLikeNumbers) {
  // Params accepts a brace list mixing literals, strings and nullopt, turning each item into a
  // Value.
  db::Params params{"2,5", std::string("0"), " ", std::nullopt};
  ASSERT_EQ(params.size(), 4u);
  EXPECT_EQ(params[0].kind(), Kind::Text);
  EXPECT_EQ(params[0].text(), "2,5");
  EXPECT_EQ(params[1].kind(), Kind::Text);
  // Only nullopt becomes Null here; a comma decimal, a zero and a single blank all stay Text.
  EXPECT_EQ(params[2].kind(), Kind::Text) << "a blank is not empty";
  EXPECT_EQ(params[3].kind(), Kind::Null);
}

TEST(Value, NumbersAndDatesCarryTheirKindAndPlainText) {
  EXPECT_EQ(db::Value::integer(-42).kind(), Kind::Number);
  EXPECT_EQ(db::Value::integer(-42).text(), "-42");
  db::Value date = db::Value::date_time({2024, 2, 29, 23, 59, 5});
  EXPECT_EQ(date.kind(), Kind::DateTime);
  EXPECT_EQ(date.text(), "2024-02-29 23:59:05");
  EXPECT_EQ(date.date_time().day, 29);
  // Numbers compare by value rather than spelling, so a comma with a trailing zero equals the
  // point form; a Number never equals a Text with the same characters.
  EXPECT_EQ(db::Value::number("2,50"), db::Value::number("2.5"));
  EXPECT_FALSE(db::Value::number("2") == db::Value("2")) << "a number is not a text";
}

}  // namespace
