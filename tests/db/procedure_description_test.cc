/*
 * Checks how make_description turns catalogue rows into a routine description, where each row
 * gives a name, position, direction and type. A procedure gets a {CALL ...} text with one
 * placeholder per argument. A row with an empty name at position 0 makes the routine a function:
 * it is selected from DUAL and that row is dropped from its arguments. The tests also cover a
 * single unnamed row standing for no arguments, overloads that repeat positions, an empty row
 * list, and how direction text is read.
 */
#include "db/procedure_call.h"

#include <gtest/gtest.h>

#include "db/database_error.h"

namespace {

using db::ArgumentDirection;

TEST(ProcedureDescription, ProcedureCallTextHasOnePlaceholderPerArgument) {
  auto description = db::make_description("PCK.P", {{"A", 1, ArgumentDirection::In, "NUMBER"},
                                                    {"B", 2, ArgumentDirection::Out, "VARCHAR2"}});
  EXPECT_FALSE(description.is_function);
  EXPECT_EQ(description.call_text(), "{CALL PCK.P(?, ?)}");
}

TEST(ProcedureDescription, FunctionIsSelectedFromDual) {
  // The position-0 row is the return value, so only K remains as an argument and gets the one
  // placeholder.
  auto description = db::make_description("F", {{"", 0, ArgumentDirection::Out, "VARCHAR2"},
                                                {"K", 1, ArgumentDirection::In, "VARCHAR2"}});
  EXPECT_TRUE(description.is_function);
  ASSERT_EQ(description.arguments.size(), 1u);
  EXPECT_EQ(description.call_text(), "SELECT F(?) FROM DUAL");
}

TEST(ProcedureDescription, RoutineWithoutArgumentsAndOverloads) {
  // Oracle lists a routine without arguments as one unnamed row.
  EXPECT_EQ(db::make_description("P", {{"", 1, ArgumentDirection::In, ""}}).call_text(),
            "{CALL P()}");
  // A second overload repeats positions: the first description wins.
  auto description = db::make_description("P", {{"A", 1, ArgumentDirection::In, "NUMBER"},
                                                {"A", 1, ArgumentDirection::In, "VARCHAR2"}});
  // Both rows claim position 1, so only the first is kept, and its NUMBER type shows which one
  // survived.
  ASSERT_EQ(description.arguments.size(), 1u);
  EXPECT_EQ(description.arguments[0].data_type, "NUMBER");
}

TEST(ProcedureDescription, UnknownRoutineIsAnError) {
  // With no rows at all, the catalogue knows no such routine, so make_description throws.
  EXPECT_THROW(db::make_description("PCK.NADA", {}), db::DatabaseError);
}

TEST(ProcedureDescription, DirectionsFromOracleText) {
  EXPECT_EQ(db::direction_from_text("IN"), ArgumentDirection::In);
  EXPECT_EQ(db::direction_from_text("OUT"), ArgumentDirection::Out);
  EXPECT_EQ(db::direction_from_text("IN/OUT"), ArgumentDirection::InOut);
}

}  // namespace
