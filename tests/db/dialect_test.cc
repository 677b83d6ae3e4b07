/*
 * Checks db::Dialect as pure text, with no connection. Each helper is built once for the Oracle
 * kind and once for the StandIn kind and compared with fixed text. For Oracle the helpers return
 * the expression unchanged or wrapped in Oracle's own functions. For StandIn they rewrite day
 * counts into INTERVAL ... DAY, money into FORMAT with 'de_DE', and numbers and dates into
 * explicit TO_CHAR forms. For StandIn, function_call needs the routine's ProcedureDescription to
 * turn named arguments into a positional list.
 */
#include "db/dialect.h"

#include <gtest/gtest.h>

#include <functional>

#include "db/database_error.h"
#include "db/procedure_call.h"

namespace {

using db::Dialect;

// Two shared constants; every helper is called through a const Dialect, so the tests share them
// without setup.
const Dialect kOracle(Dialect::Kind::Oracle);
const Dialect kStandIn(Dialect::Kind::StandIn);

// build takes the dialect as an argument, so one case yields both texts from the same lambda.
struct HelperCase {
  const char* what;
  std::function<std::string(const Dialect&)> build;
  const char* oracle;
  const char* stand_in;
};

// Every helper: the Oracle text exactly as the ERP's statements write it, and
// the stand-in's text (which dialect_standin_test.cc runs).
const HelperCase kCases[] = {
    {"days added, spaced", [](const Dialect& d) { return d.day_arithmetic("SYSDATE + 360"); },
     "SYSDATE + 360", "(SYSDATE + INTERVAL (360) DAY)"},
    {"days added, tight", [](const Dialect& d) { return d.day_arithmetic("SYSDATE+1"); },
     "SYSDATE+1", "(SYSDATE + INTERVAL (1) DAY)"},
    {"days from a column", [](const Dialect& d) { return d.day_arithmetic("SYSDATE + F.ENTRADA"); },
     "SYSDATE + F.ENTRADA", "(SYSDATE + INTERVAL (F.ENTRADA) DAY)"},
    {"days from a parameter",
     [](const Dialect& d) {
       // The StandIn result comes in its own parentheses, so TRUNC receives a single expression.
       return "TRUNC(" +
              d.day_arithmetic(
                  "SYSDATE - F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_HISTORICO_PEDIDOS')") +
              ")";
     },
     "TRUNC(SYSDATE - F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_HISTORICO_PEDIDOS'))",
     "TRUNC((SYSDATE - INTERVAL (F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_HISTORICO_PEDIDOS')) DAY))"},
    {"days inside NVL",
     [](const Dialect& d) {
       // The parenthesised StandIn form drops in as one NVL argument.
       return "NVL(VIGENCIA_FIM, " + d.day_arithmetic("SYSDATE + 360") + ")";
     },
     "NVL(VIGENCIA_FIM, SYSDATE + 360)", "NVL(VIGENCIA_FIM, (SYSDATE + INTERVAL (360) DAY))"},
    {"signs inside parentheses and quotes are not the operator",
     [](const Dialect& d) { return d.day_arithmetic("LAST_DAY(ADD_MONTHS(SYSDATE, -4)) + 1"); },
     "LAST_DAY(ADD_MONTHS(SYSDATE, -4)) + 1",
     "(LAST_DAY(ADD_MONTHS(SYSDATE, -4)) + INTERVAL (1) DAY)"},
    {"a negative count", [](const Dialect& d) { return d.day_arithmetic("X.DATA + -2"); },
     "X.DATA + -2", "(X.DATA + INTERVAL (-2) DAY)"},
    {"first day of a month",
     [](const Dialect& d) {
       // The caller adds the inner parentheses because the Oracle form, LAST_DAY(...) + 1, is
       // returned bare.
       return "TRUNC((" + d.first_day_of_next_month("ADD_MONTHS(SYSDATE, -4)") + "))";
     },
     "TRUNC((LAST_DAY(ADD_MONTHS(SYSDATE, -4)) + 1))",
     "TRUNC(((LAST_DAY(ADD_MONTHS(SYSDATE, -4)) + INTERVAL (1) DAY)))"},
    {"money mask", [](const Dialect& d) { return "'R$ ' || " + d.money_text("X.VL_UNITARIO"); },
     "'R$ ' || TO_CHAR(X.VL_UNITARIO, 'FM999G999G990D90')",
     "'R$ ' || FORMAT(X.VL_UNITARIO, 2, 'de_DE')"},
    {"date joined into text",
     [](const Dialect& d) { return "'Data: ' || " + d.date_in_text("X.DATA"); },
     "'Data: ' || X.DATA", "'Data: ' || TO_CHAR(X.DATA, 'DD/MM/RR')"},
    {"number joined into text",
     [](const Dialect& d) { return "'Qtde: ' || " + d.number_text("X.QUANTIDADE"); },
     "'Qtde: ' || TO_CHAR(X.QUANTIDADE)", "'Qtde: ' || TO_CHAR_NUMBER(X.QUANTIDADE)"},
    {"date in the session's format",
     [](const Dialect& d) { return d.date_text("TO_DATE(SYSDATE,'DD/MM/RRRR')"); },
     "TO_CHAR(TO_DATE(SYSDATE,'DD/MM/RRRR'))",
     "TO_CHAR(TO_DATE(SYSDATE,'DD/MM/RRRR'), 'DD/MM/RR')"},
};

TEST(Dialect, EachHelperGivesOracleItsOwnTextAndTheStandInARunnableOne) {
  for (const auto& c : kCases) {
    EXPECT_EQ(c.build(kOracle), c.oracle) << c.what;
    EXPECT_EQ(c.build(kStandIn), c.stand_in) << c.what;
  }
}

// The count is everything after the first plus or minus at top level. Texts with no such sign
// outside parentheses or quotes are refused, as is a leading sign alone. "SYSDATE - 1 + 2" is
// refused too: split there it would subtract 1 + 2 = 3 days instead of one. Both kinds refuse
// these texts, even though Oracle would otherwise return its input unchanged.
TEST(Dialect, DayArithmeticRefusesWhatItCannotSplit) {
  for (const char* text :
       {"SYSDATE", "-4", "ADD_MONTHS(SYSDATE, -4)", "'2024-01-01' || 'x'", "SYSDATE - 1 + 2", ""}) {
    EXPECT_THROW(kStandIn.day_arithmetic(text), db::InvalidSqlValue) << text;
    EXPECT_THROW(kOracle.day_arithmetic(text), db::InvalidSqlValue) << text;
  }
  // After a plus the rest of the text keeps its meaning as one count, so this form is accepted.
  EXPECT_EQ(kStandIn.day_arithmetic("SYSDATE + 1 + X.DIAS"),
            "(SYSDATE + INTERVAL (1 + X.DIAS) DAY)");
}

// MariaDB and MySQL map to StandIn, while an empty name and the default constructor both give
// Oracle.
TEST(Dialect, KnowsTheDatabaseFromTheDriversName) {
  EXPECT_EQ(Dialect::from_dbms_name("Oracle").kind(), Dialect::Kind::Oracle);
  EXPECT_EQ(Dialect::from_dbms_name("MariaDB").kind(), Dialect::Kind::StandIn);
  EXPECT_EQ(Dialect::from_dbms_name("MySQL").kind(), Dialect::Kind::StandIn);
  EXPECT_EQ(Dialect::from_dbms_name("").kind(), Dialect::Kind::Oracle);
  EXPECT_TRUE(Dialect().is_oracle());
}

// Position 0 is the unnamed Out return value, and the five In arguments take positions 1 to 5.
db::ProcedureDescription venda_function() {
  using db::ArgumentDirection;
  return db::make_description("PCK_VENDA.F_CALCULA_VENDA_PRODUTO",
                              {{"", 0, ArgumentDirection::Out, "NUMBER"},
                               {"V_CD_PRODUTO", 1, ArgumentDirection::In, "NUMBER"},
                               {"V_PC_MARGEM", 2, ArgumentDirection::In, "NUMBER"},
                               {"V_VL_VENDA", 3, ArgumentDirection::In, "NUMBER"},
                               {"V_ID", 4, ArgumentDirection::In, "NUMBER"},
                               {"V_VL_DESC_SOBRE_VL_VENDA", 5, ArgumentDirection::In, "NUMBER"}});
}

TEST(Dialect, NamedArgumentsStayNamedOnOracleAndGoByPositionOnTheStandIn) {
  const db::ProcedureDescription routine = venda_function();
  const std::vector<db::CallArgument> margin = {
      {"P.CD_PRODUTO"},
      {"(P.PC_MARGEM - (P.PC_MARGEM * PE.VL_PERCENTUAL / 100))"},
      {"NULL"},
      {"NVL(PE.ID, 1)", "V_ID"}};
  // Oracle keeps the "name => value" form and needs no description, so nullptr is passed.
  EXPECT_EQ(kOracle.function_call("PCK_VENDA.F_CALCULA_VENDA_PRODUTO", margin, nullptr),
            "PCK_VENDA.F_CALCULA_VENDA_PRODUTO(P.CD_PRODUTO, (P.PC_MARGEM - (P.PC_MARGEM * "
            "PE.VL_PERCENTUAL / 100)), NULL, V_ID => NVL(PE.ID, 1))");
  // On StandIn, V_ID resolves to position 4 and the fifth position, which was never given, is
  // filled with NULL.
  EXPECT_EQ(kStandIn.function_call("PCK_VENDA.F_CALCULA_VENDA_PRODUTO", margin, &routine),
            "PCK_VENDA.F_CALCULA_VENDA_PRODUTO(P.CD_PRODUTO, (P.PC_MARGEM - (P.PC_MARGEM * "
            "PE.VL_PERCENTUAL / 100)), NULL, NVL(PE.ID, 1), NULL)");

  const std::vector<db::CallArgument> price = {{"P.CD_PRODUTO"},
                                               {"P.PC_MARGEM"},
                                               {"NULL"},
                                               {"1"},
                                               {"VL_PERCENTUAL", "v_vl_desc_sobre_vl_venda"}};
  // The lowercase name passes through unchanged on Oracle.
  EXPECT_EQ(kOracle.function_call("F", price, nullptr),
            "F(P.CD_PRODUTO, P.PC_MARGEM, NULL, 1, v_vl_desc_sobre_vl_venda => VL_PERCENTUAL)");
  // The lowercase name still matches V_VL_DESC_SOBRE_VL_VENDA, so the name lookup ignores case.
  EXPECT_EQ(kStandIn.function_call("F", price, &routine),
            "F(P.CD_PRODUTO, P.PC_MARGEM, NULL, 1, VL_PERCENTUAL)");
}

TEST(Dialect, NamedCallMistakesAreRefused) {
  const db::ProcedureDescription routine = venda_function();
  const std::vector<std::vector<db::CallArgument>> wrong = {
      {{"1", "V_ID"}, {"2"}},                       // positional after named
      {{"1"}, {"2", "V_INEXISTENTE"}},              // unknown name
      {{"1"}, {"2", "V_CD_PRODUTO"}},               // position 1 twice
      {{"1"}, {"2"}, {"3"}, {"4"}, {"5", "V_ID"}},  // position 4 twice
      {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}},   // more than the routine takes
  };
  for (const auto& arguments : wrong) {
    EXPECT_THROW(kStandIn.function_call("F", arguments, &routine), db::InvalidSqlValue);
  }
  // Oracle also refuses a positional argument after a named one, even with no description.
  EXPECT_THROW(kOracle.function_call("F", wrong[0], nullptr), db::InvalidSqlValue);
  // On StandIn a call without a description is refused, even when every argument is positional.
  EXPECT_THROW(kStandIn.function_call("F", {{"1"}}, nullptr), db::InvalidSqlValue);
}

}  // namespace
