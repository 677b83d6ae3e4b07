/*
 * Checks the helpers that turn caller text into SQL fragments. quoted wraps text in single quotes
 * and doubles every quote inside, and quoted_or_null writes NULL for an empty text. The validators
 * return the trimmed value only when it is a whole integer, a decimal or an object name, and throw
 * InvalidSqlValue naming the value otherwise. Each validator runs over a table of inputs in which
 * a null accepted value means the input must be refused.
 */
#include "db/sql_values.h"

#include <gtest/gtest.h>

#include "db/database_error.h"

namespace {

TEST(Quoted, DoublesInnerQuotes) {
  EXPECT_EQ(db::quoted(""), "''");
  EXPECT_EQ(db::quoted("abc"), "'abc'");
  EXPECT_EQ(db::quoted("D'Ávila"), "'D''Ávila'");
  // Every inner quote is doubled, so the injection text stays one literal and never closes the
  // string early.
  EXPECT_EQ(db::quoted("' OR '1'='1"), "''' OR ''1''=''1'");
}

struct ValidatorCase {
  const char* input;
  const char* accepted;  // nullptr: must be refused
};

using Validator = std::string (*)(std::string_view);

// EXPECT rather than ASSERT lets every case run, and the input is printed with any failure.
void check_cases(Validator validate, std::initializer_list<ValidatorCase> cases) {
  for (const auto& c : cases) {
    if (c.accepted) {
      EXPECT_EQ(validate(c.input), c.accepted) << "input: " << c.input;
    } else {
      EXPECT_THROW(validate(c.input), db::InvalidSqlValue) << "input: " << c.input;
    }
  }
}

TEST(IntegerValue, AcceptsOnlySignedDigits) {
  // Surrounding spaces are trimmed, but only an optional leading minus followed by digits is
  // accepted; a bare sign, a point, a hex prefix or trailing SQL is refused.
  check_cases(db::integer_value, {
                                     {"42", "42"},
                                     {"-7", "-7"},
                                     {" 15 ", "15"},
                                     {"1 OR 1=1", nullptr},
                                     {"", nullptr},
                                     {"-", nullptr},
                                     {"1.5", nullptr},
                                     {"12;DROP TABLE X", nullptr},
                                     {"0x10", nullptr},
                                 });
}

TEST(DecimalValue, AcceptsOnePointBetweenDigits) {
  // A point needs a digit on both sides, so 3. and .5 fail, and a comma is not taken as the
  // separator.
  check_cases(db::decimal_value, {
                                     {"12", "12"},
                                     {"-3.75", "-3.75"},
                                     {"3.", nullptr},
                                     {".5", nullptr},
                                     {"1,5", nullptr},
                                     {"1.2.3", nullptr},
                                     {"1 OR 1=1", nullptr},
                                 });
}

TEST(Identifier, AcceptsObjectNamesOnly) {
  // A name must start with a letter, may contain $ and #, and may carry one schema qualifier at
  // most; spaces, semicolons and comment dashes are refused.
  check_cases(db::identifier, {
                                  {"SEQ_PEDIDO", "SEQ_PEDIDO"},
                                  {"vorn.seq_pedido", "vorn.seq_pedido"},
                                  {"SEQ$1#", "SEQ$1#"},
                                  {"1SEQ", nullptr},
                                  {"SEQ PEDIDO", nullptr},
                                  {"SEQ;DROP", nullptr},
                                  {"A.B.C", nullptr},
                                  {"DUAL--", nullptr},
                                  {"", nullptr},
                              });
}

TEST(Validators, ErrorNamesTheRefusedValue) {
  try {
    db::integer_value("1 OR 1=1");
    FAIL() << "accepted an injection";
  } catch (const db::InvalidSqlValue& error) {
    EXPECT_STREQ(error.what(), "Valor inválido para número inteiro: '1 OR 1=1'");
  }
}

}  // namespace

namespace {

TEST(QuotedOrNull, EmptyTextIsWrittenAsNull) {
  // Only text that is fully empty becomes NULL; a single space is kept as a quoted value.
  EXPECT_EQ(db::quoted_or_null(""), "NULL");
  EXPECT_EQ(db::quoted_or_null(" "), "' '");
  EXPECT_EQ(db::quoted_or_null("D'Ávila"), "'D''Ávila'");
}

}  // namespace
