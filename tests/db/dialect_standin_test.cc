// The stand-in texts of the dialect seam, run on the stand-in. The date
// helpers start from fixed moments instead of SYSDATE: plain "date + n" fails
// there whenever the seconds are below 40 or the hour is about to end, so
// those are the moments that must be shown to work.

#include <gtest/gtest.h>

#include "db/connection.h"
#include "db/dialect.h"
#include "support/standin.h"

namespace {

class DialectOnStandIn : public ::testing::Test {
 protected:
  // The value of one SQL expression, in the server's text form.
  std::string value_of(const std::string& expression) {
    db::ResultSet result = connection_.query("SELECT " + expression + " AS V FROM DUAL");
    return result.row(0).is_null(0) ? "<null>" : result.text(0, "V");
  }
  const db::Dialect& dialect() { return connection_.dialect(); }

  db::Connection connection_{test_support::standin_settings()};
};

struct DateCase {
  const char* oracle;  // the Oracle text handed to the helper
  const char* expected;
};

TEST_F(DialectOnStandIn, TheConnectionKnowsItTalksToTheStandIn) {
  EXPECT_EQ(dialect().kind(), db::Dialect::Kind::StandIn);
}

TEST_F(DialectOnStandIn, DayArithmeticAtSecondsBelowFortyAndAtTheEndOfTheHour) {
  const DateCase cases[] = {
      {"TIMESTAMP '2026-12-12 23:59:20' + 5", "17/12/2026 23:59:20"},
      {"TIMESTAMP '2026-03-10 10:15:07' - 30", "08/02/2026 10:15:07"},
      {"TIMESTAMP '2026-06-30 13:58:45'+1", "01/07/2026 13:58:45"},
      {"TIMESTAMP '2026-12-31 23:57:00' + 360", "26/12/2027 23:57:00"},
      {"TIMESTAMP '2024-03-01 00:00:39' - 1", "29/02/2024 00:00:39"},
      {"TIMESTAMP '2026-01-05 09:59:10' - F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_SINCRONISMO')",
       "31/12/2025 09:59:10"},
      {"TIMESTAMP '2026-01-05 09:59:10' + NVL(F_VERIFICA_PARAMETRO('PARAMETRO_INEXISTENTE'), 0)",
       "05/01/2026 09:59:10"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(value_of(dialect().day_arithmetic(c.oracle)), c.expected) << c.oracle;
  }
  EXPECT_EQ(
      value_of("TRUNC(" + dialect().day_arithmetic("TIMESTAMP '2026-12-12 23:59:20' - 5") + ")"),
      "07/12/2026");
  EXPECT_EQ(value_of("TO_CHAR(" + dialect().day_arithmetic("TIMESTAMP '2026-12-12 23:59:59' + 5") +
                     ", 'DD/MM/RRRR')"),
            "17/12/2026");
}

TEST_F(DialectOnStandIn, DayArithmeticOnTheCurrentClockRuns) {
  // Whatever the clock says now: the day before today, at midnight.
  EXPECT_EQ(value_of("CASE WHEN TRUNC(" + dialect().day_arithmetic("SYSDATE - 1") +
                     ") = TRUNC(SYSDATE) - INTERVAL 1 DAY THEN 'ok' ELSE 'errado' END"),
            "ok");
  EXPECT_EQ(value_of("CASE WHEN NVL(NULL, " + dialect().day_arithmetic("SYSDATE + 360") +
                     ") > SYSDATE THEN 'ok' ELSE 'errado' END"),
            "ok");
}

TEST_F(DialectOnStandIn, FirstDayOfTheNextMonth) {
  const DateCase cases[] = {
      {"ADD_MONTHS(TIMESTAMP '2026-05-31 23:58:10', -4)", "01/02/2026"},
      {"ADD_MONTHS(TIMESTAMP '2024-03-31 23:59:01', -1)", "01/03/2024"},
      {"TIMESTAMP '2026-12-15 23:59:30'", "01/01/2027"},
      {"TIMESTAMP '2026-02-01 00:00:00'", "01/03/2026"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(value_of("TRUNC((" + dialect().first_day_of_next_month(c.oracle) + "))"), c.expected)
        << c.oracle;
  }
}

TEST_F(DialectOnStandIn, MoneyTextHasBrazilianSeparatorsAndTwoDecimals) {
  const DateCase cases[] = {
      {"1234567.5", "1.234.567,50"},
      {"0", "0,00"},
      {"-1234.5", "-1.234,50"},
      {"0.005", "0,01"},
      {"999.995", "1.000,00"},
      {"12.3456", "12,35"},
      {"(SELECT VL_VENDA FROM PRODUTO WHERE CD_PRODUTO = 1001)", "2,50"},
      {"NULL", "<null>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(value_of(dialect().money_text(c.oracle)), c.expected) << c.oracle;
  }
  EXPECT_EQ(value_of("'R$ ' || " + dialect().money_text("1234.5")), "R$ 1.234,50");
}

TEST_F(DialectOnStandIn, DateJoinedIntoTextReadsAsInABrazilianSession) {
  EXPECT_EQ(value_of("'Data: ' || " + dialect().date_in_text("TIMESTAMP '2026-03-05 10:20:30'")),
            "Data: 05/03/26");
  EXPECT_EQ(
      value_of("'NF: 1 - ' || " + dialect().date_in_text("TO_DATE('31/12/1999', 'DD/MM/YYYY')")),
      "NF: 1 - 31/12/99");
}

// Each value with the text an Oracle session with the ERP's Brazilian
// settings gives it, TO_CHAR(n) or n joined into a text: no trailing zeros
// whatever the column's scale, a decimal comma, no zero before it, no group
// separators, no exponent.
TEST_F(DialectOnStandIn, NumberTextIsOraclesTextInABrazilianSession) {
  const DateCase cases[] = {
      {"CAST(1 AS DECIMAL(15,4))", "1"},
      {"CAST(126 AS DECIMAL(15,2))", "126"},
      {"CAST(52 AS DECIMAL(15,4))", "52"},
      {"100", "100"},
      {"0", "0"},
      {"CAST(0 AS DECIMAL(15,4))", "0"},
      {"0.5", ",5"},
      {"-0.5", "-,5"},
      {"CAST(2.5 AS DECIMAL(15,4))", "2,5"},
      {"-1234.56", "-1234,56"},
      {"1234567.125", "1234567,125"},
      {"0.0001", ",0001"},
      {"12345678901234567890", "12345678901234567890"},
      {"1/4", ",25"},
      {"SUM('12.50')", "12,5"},  // a double, as a sum of texts is
      {"CAST(2.50 AS DECIMAL(15,2))", "2,5"},
      {"NULL", "<null>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(value_of(dialect().number_text(c.oracle)), c.expected) << c.oracle;
  }
  EXPECT_EQ(value_of("'Qtde: ' || " + dialect().number_text("CAST(1 AS DECIMAL(15,4))") +
                     " || ' - Cortesia'"),
            "Qtde: 1 - Cortesia");
  EXPECT_EQ(value_of("'Saldo: R$ ' || " + dialect().number_text("CAST(126 AS DECIMAL(15,2))")),
            "Saldo: R$ 126");
}

TEST_F(DialectOnStandIn, DateTextIsInTheSessionsDateFormat) {
  EXPECT_EQ(value_of(dialect().date_text("TIMESTAMP '2026-03-05 10:20:30'")), "05/03/26");
  EXPECT_EQ(value_of(dialect().date_text("TO_DATE(TIMESTAMP '1999-12-31 23:59:59', 'DD/MM/RRRR')")),
            "31/12/99");
}

TEST_F(DialectOnStandIn, NamedArgumentsRunByPosition) {
  const db::ProcedureDescription& routine =
      connection_.describe_routine("pck_utilitarios", "f_round_abnt");
  const std::vector<db::CallArgument> named_out_of_order = {
      {"2.665"}, {"'S'", "V_FLAG"}, {"2", "V_CASAS"}};
  std::string call =
      dialect().function_call("PCK_UTILITARIOS.F_ROUND_ABNT", named_out_of_order, &routine);
  EXPECT_EQ(call, "PCK_UTILITARIOS.F_ROUND_ABNT(2.665, 2, 'S')");
  EXPECT_EQ(value_of(call), "2,66");
  EXPECT_EQ(connection_.function_call("PCK_UTILITARIOS", "F_ROUND_ABNT", named_out_of_order), call);
  // An argument left out is NULL, as the stand-in's routines have no defaults.
  EXPECT_EQ(value_of(dialect().function_call("PCK_UTILITARIOS.F_ROUND_ABNT",
                                             {{"2.675"}, {"2", "V_CASAS"}}, &routine)),
            "2,68");
}

TEST_F(DialectOnStandIn, TextsCompareByteByByteAsInOracle) {
  EXPECT_EQ(value_of("CASE WHEN NVL(NULL, 'a') = 'A' THEN 'igual' ELSE 'diferente' END"),
            "diferente");
  EXPECT_EQ(value_of("CASE WHEN 'ação' = 'acao' THEN 'igual' ELSE 'diferente' END"), "diferente");
}

TEST_F(DialectOnStandIn, MonthNamesAreBrazilianPortuguese) {
  EXPECT_EQ(value_of("@@lc_time_names"), "pt_BR");
  EXPECT_EQ(value_of("UPPER(TRIM(TO_CHAR(TIMESTAMP '2026-03-15 00:00:00', 'MONTH')))"), "MARÇO");
}

}  // namespace
