// The stand-in's own objects: packages loaded once with every routine the
// catalogue lists, the ERP functions and Oracle built-ins it provides, and a
// stored formula with named parameters.

#include <gtest/gtest.h>

#include <regex>

#include "db/connection.h"
#include "db/database_error.h"
#include "db/named_parameters.h"
#include "support/standin.h"

namespace {

class StandInObjects : public ::testing::Test {
 protected:
  std::string value_of(const std::string& expression) {
    db::ResultSet result = connection_.query("SELECT " + expression + " AS V FROM DUAL");
    return result.row(0).is_null(0) ? "<null>" : result.text(0, "V");
  }

  db::Connection connection_{test_support::standin_settings()};
};

// Every package has one script; a second CREATE OR REPLACE PACKAGE would drop
// the routines of the first while their ALL_ARGUMENTS rows stayed behind.
TEST_F(StandInObjects, EveryRoutineTheCatalogueListsIsInItsLoadedPackage) {
  db::ResultSet listed = connection_.query(
      "SELECT DISTINCT PACKAGE_NAME, OBJECT_NAME FROM ALL_ARGUMENTS WHERE PACKAGE_NAME IS NOT "
      "NULL");
  ASSERT_FALSE(listed.empty());
  for (const db::Row& row : listed.rows()) {
    db::ResultSet package = connection_.query(
        "SELECT ROUTINE_DEFINITION FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = "
        "DATABASE()"
        " AND ROUTINE_TYPE = 'PACKAGE' AND ROUTINE_NAME = ?",
        {row.text(0)});
    ASSERT_EQ(package.size(), 1u) << row.text(0);
    std::regex declared("(FUNCTION|PROCEDURE)\\s+" + row.text(1) + "\\b", std::regex::icase);
    EXPECT_TRUE(std::regex_search(package.row(0).text(0), declared))
        << row.text(0) << "." << row.text(1);
  }
}

TEST_F(StandInObjects, RoutinesOfOnePackageAreAllCallableAfterOneLoad) {
  EXPECT_EQ(connection_.call_procedure("PCK_EXEMPLO", "P_CALCULA", {"3", "2"}).text("P_RESULTADO"),
            "6");
  EXPECT_EQ(
      connection_.call_procedure("PCK_EXEMPLO", "F_DIA_SEGUINTE", {"01/01/2026"}).return_value(),
      std::optional<std::string>("02/01/2026"));
  EXPECT_EQ(connection_.call_procedure("PCK_UTILITARIOS", "F_ROUND_ABNT", {"2,675", "2", "S"})
                .return_value(),
            std::optional<std::string>("2,68"));
}

TEST_F(StandInObjects, EveryErpPackageExists) {
  for (const char* package : {"PCK_UTILITARIOS", "PCK_VENDA", "PCK_MOBILE", "PCK_ESTOQUE",
                              "PCK_FISCAL", "PCK_FINANCEIRO", "PCK_GESTAO_WEB", "PCK_EXEMPLO"}) {
    db::ResultSet found = connection_.query(
        "SELECT 1 FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE()"
        " AND ROUTINE_TYPE = 'PACKAGE' AND ROUTINE_NAME = ?",
        {package});
    EXPECT_EQ(found.size(), 1u) << package;
  }
}

TEST_F(StandInObjects, RoundAbntRoundsTiesToEvenAndEverythingElseToTheNearest) {
  struct Case {
    const char* value;
    const char* places;
    const char* expected;
  };
  const Case cases[] = {
      {"2.674", "2", "2,67"},   {"2.676", "2", "2,68"},   {"2.6651", "2", "2,67"},
      {"2.665", "2", "2,66"},   {"2.675", "2", "2,68"},   {"2.66500", "2", "2,66"},
      {"-2.675", "2", "-2,68"}, {"-2.665", "2", "-2,66"}, {"0.005", "2", "0"},
      {"0.015", "2", "0,02"},   {"1.995", "2", "2"},      {"2.5", "0", "2"},
      {"3.5", "0", "4"},        {"125", "-1", "120"},     {"135", "-1", "140"},
      {"2.67", "2", "2,67"},    {"1/3", "2", "0,33"},     {"NULL", "2", "<null>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(value_of(std::string("PCK_UTILITARIOS.F_ROUND_ABNT(") + c.value + ", " + c.places +
                       ", 'S')"),
              c.expected)
        << c.value << " to " << c.places;
  }
  EXPECT_EQ(value_of("PCK_UTILITARIOS.F_ROUND_ABNT(2.665, 2, 'N')"), "2,66")
      << "the flag changes nothing";
}

TEST_F(StandInObjects, ToNumberAndInitcapBehaveAsOraclesBuiltIns) {
  EXPECT_EQ(value_of("TO_NUMBER(' 2,5 ')"), "2,5");
  EXPECT_EQ(value_of("TO_NUMBER('-10')"), "-10");
  EXPECT_EQ(value_of("TO_NUMBER(NVL(F_VERIFICA_PARAMETRO('COD_CLIENTE_CONSUMIDOR'), 0))"), "9999");
  EXPECT_EQ(value_of("TO_NUMBER('')"), "<null>");
  EXPECT_THROW(value_of("TO_NUMBER('12a')"), db::DatabaseError);
  EXPECT_EQ(value_of("INITCAP('JOÃO da silva-SAURO o''NEIL 2a AÇÃO')"),
            "João Da Silva-Sauro O'Neil 2a Ação");
  EXPECT_EQ(value_of("INITCAP(NULL)"), "<null>");
}

// Oracle turns a date given to TO_DATE into a text through the session's date
// format ('DD/MM/RR'), which drops the time; the stand-in does the same with
// the text MariaDB makes of a date value, at any second of any day.
TEST_F(StandInObjects, ToDateOfADateValueKeepsTheDayAsOraclesImplicitConversion) {
  struct Case {
    const char* value;
    const char* mask;
    const char* expected;
  };
  const Case cases[] = {
      {"TIMESTAMP '2026-12-13 08:16:04'", "'DD/MM/RRRR'", "13/12/2026"},
      {"TIMESTAMP '2026-12-31 23:59:59'", "'DD/MM/RRRR'", "31/12/2026"},
      {"TIMESTAMP '2024-02-29 10:59:39'", "'DD/MM/YYYY'", "29/02/2024"},
      {"TIMESTAMP '2026-06-30 00:00:00'", "'DD/MM/RR'", "30/06/2026"},
      {"CAST('2026-01-01' AS DATE)", "'DD/MM/RRRR'", "01/01/2026"},
      {"(TIMESTAMP '2026-12-31 23:58:30' + INTERVAL 5 DAY)", "'DD/MM/RRRR'", "05/01/2027"},
      {"'13/12/2026'", "'DD/MM/RRRR'", "13/12/2026"},  // a text still reads through the mask
      {"'13/12/2026 08:16:04'", "'DD/MM/YYYY HH24:MI:SS'", "13/12/2026 08:16:04"},
      {"NULL", "'DD/MM/RRRR'", "<null>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(value_of(std::string("TO_DATE(") + c.value + ", " + c.mask + ")"), c.expected)
        << c.value;
  }
}

TEST_F(StandInObjects, StoredFormulaWithNamedParametersAndATimeMaskRuns) {
  // A formula as the ERP keeps it in a table: named parameters, one used twice,
  // one never given, and a quoted mask whose colons are no parameters.
  connection_.execute("CREATE TEMPORARY TABLE FORMULA_TESTE (FORMULA VARCHAR2(400))");
  connection_.execute(
      "INSERT INTO FORMULA_TESTE VALUES ('SELECT ''L'' || :COD || ''-'' ||"
      " TO_CHAR(TIMESTAMP ''2024-01-02 10:20:30'', ''HH24:MI:SS'') || ''-'' || NVL(:SIGLA, ''sem'')"
      " || ''-'' || :cod AS LOTE FROM DUAL')");
  std::string stored = connection_.query("SELECT FORMULA FROM FORMULA_TESTE").text(0, "FORMULA");

  db::PositionalStatement formula(stored);
  ASSERT_EQ(formula.names(), (std::vector<std::string>{"COD", "SIGLA"}));
  db::ResultSet lote =
      connection_.query(formula.sql(), formula.params({{formula.names()[0], "1001"}}));
  EXPECT_EQ(lote.text(0, "LOTE"), "L1001-10:20:30-sem-1001");
}

}  // namespace
