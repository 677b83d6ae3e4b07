/*
 * Checks how a procedure call converts a given value to its argument's type, and how that type
 * follows from the data-type name the server reports. Text is read in the regional form, with a
 * decimal comma and day/month/year dates, and empty text becomes null. Values that already carry a
 * kind, such as an integer or a date-time, keep that kind. Text that cannot be converted is
 * refused with InvalidSqlValue, whose message names the argument.
 */
#include <gtest/gtest.h>

#include "db/database_error.h"
#include "db/procedure_call.h"

namespace {

using db::ArgumentDirection;
using Kind = db::Value::Kind;

struct ArgumentCase {
  const char* data_type;
  db::Value given;
  Kind kind;
  const char* text;  // nullptr: refused
};

TEST(ArgumentValue, TextsAreConvertedToTheArgumentsType) {
  // A decimal point is accepted as well as a comma, but a thousands separator ("1.234,5") is not.
  // DATE takes an optional time, and an impossible date such as 31/02 is refused. A VARCHAR2 keeps
  // "2,5" exactly as written.
  const ArgumentCase cases[] = {
      {"NUMBER", "2,5", Kind::Number, "2.5"},
      {"NUMBER", "-0,75", Kind::Number, "-0.75"},
      {"NUMBER", "2.5", Kind::Number, "2.5"},
      {"INTEGER", "12", Kind::Number, "12"},
      {"NUMBER", "", Kind::Null, ""},
      {"NUMBER", db::Value(), Kind::Null, ""},
      {"NUMBER", "1.234,5", Kind::Null, nullptr},
      {"NUMBER", "abc", Kind::Null, nullptr},
      {"DATE", "31/12/2025", Kind::DateTime, "2025-12-31 00:00:00"},
      {"DATE", "31/12/2025 23:59:30", Kind::DateTime, "2025-12-31 23:59:30"},
      {"TIMESTAMP(6)", "2025-12-31 23:59:30", Kind::DateTime, "2025-12-31 23:59:30"},
      {"DATE", "", Kind::Null, ""},
      {"DATE", "31/02/2025", Kind::Null, nullptr},
      {"DATE", "amanhã", Kind::Null, nullptr},
      {"VARCHAR2", "2,5", Kind::Text, "2,5"},
      {"VARCHAR2", "", Kind::Null, ""},
      {"VARCHAR2", db::Value::integer(3), Kind::Number, "3"},
      {"NUMBER", db::Value::date_time({2025, 1, 2, 0, 0, 0}), Kind::DateTime,
       "2025-01-02 00:00:00"},
  };
  for (const auto& c : cases) {
    db::ProcedureArgument argument{"P_X", 1, ArgumentDirection::In, c.data_type};
    if (!c.text) {
      EXPECT_THROW(db::argument_value(argument, c.given), db::InvalidSqlValue)
          << c.data_type << " " << c.given.text();
      continue;
    }
    db::Value value = db::argument_value(argument, c.given);
    EXPECT_EQ(value.kind(), c.kind) << c.data_type << " " << c.given.text();
    EXPECT_EQ(value.text(), c.text) << c.data_type << " " << c.given.text();
  }
}

TEST(ArgumentValue, RefusalNamesTheArgument) {
  try {
    db::argument_value({"P_VALOR", 1, ArgumentDirection::In, "NUMBER"}, "abc");
    FAIL() << "accepted abc";
  } catch (const db::InvalidSqlValue& error) {
    // The message names the argument and quotes the refused text.
    EXPECT_STREQ(error.what(), "Valor inválido para o número P_VALOR: 'abc'");
  }
}

// Names fall into three groups; qualified names such as TIMESTAMP WITH TIME ZONE still count as
// DateTime, and BINARY_DOUBLE as Number.
TEST(ArgumentType, DataTypesTheServerTellsApart) {
  EXPECT_EQ(db::argument_type("NUMBER"), db::ArgumentType::Number);
  EXPECT_EQ(db::argument_type("BINARY_DOUBLE"), db::ArgumentType::Number);
  EXPECT_EQ(db::argument_type("DATE"), db::ArgumentType::DateTime);
  EXPECT_EQ(db::argument_type("TIMESTAMP WITH TIME ZONE"), db::ArgumentType::DateTime);
  EXPECT_EQ(db::argument_type("VARCHAR2"), db::ArgumentType::Text);
  EXPECT_EQ(db::argument_type("CHAR"), db::ArgumentType::Text);
}

}  // namespace
