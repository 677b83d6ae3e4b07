/*
 * Compares the statement text that GetListaDadosBasico_statement and GetListaParametro_statement
 * build for a given db::Dialect. For the synchronisation dates the whole text is fixed for both
 * the Oracle and StandIn dialects. For the parameter list, occurrences counts substrings, so only
 * the structure is fixed and not every character.
 */
#include <gtest/gtest.h>

#include "db/dialect.h"
#include "services/masterdata/masterdata_methods.h"
#include "support/sql_text.h"

// Statements that use Oracle constructs the stand-in cannot run (date
// arithmetic, number masks in TO_CHAR) are checked as text here.
namespace {

using test_support::occurrences;

// Two dialect values shared by all the tests, one of each Kind.
const db::Dialect kOracle(db::Dialect::Kind::Oracle);
const db::Dialect kStandIn(db::Dialect::Kind::StandIn);

TEST(DadosBasicoStatement, AddsTheSynchronisationDaysToToday) {
  // Oracle adds the day count to SYSDATE as a plain number, with NVL making an unset parameter add
  // 0 days.
  EXPECT_EQ(services::masterdata::GetListaDadosBasico_statement(kOracle),
            " SELECT TO_CHAR(TO_DATE(SYSDATE,'DD/MM/RRRR')) DATA,         "
            "TO_CHAR(TO_DATE(SYSDATE + NVL(F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_SINCRONISMO'),0) "
            ",'DD/MM/RRRR'),'DD/MM/RRRR') DATA_CONTROLE  FROM DUAL");
  // The StandIn form adds the same count as an INTERVAL ... DAY, and formats DATA with a two-digit
  // year.
  EXPECT_EQ(services::masterdata::GetListaDadosBasico_statement(kStandIn),
            " SELECT TO_CHAR(TO_DATE(SYSDATE,'DD/MM/RRRR'), 'DD/MM/RR') DATA,         "
            "TO_CHAR(TO_DATE((SYSDATE + INTERVAL "
            "(NVL(F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_SINCRONISMO'),0)) DAY)"
            ",'DD/MM/RRRR'),'DD/MM/RRRR') DATA_CONTROLE  FROM DUAL");
}

TEST(ParametroStatement, RestaurantAreaIsAUnionOfItsEightParameters) {
  const std::string statement =
      services::masterdata::GetListaParametro_statement(kOracle, "RESTAURANTE");

  // Eight SELECTs joined one after another need exactly seven UNIONs.
  EXPECT_EQ(occurrences(statement, " UNION "), 7u);
  for (const char* chave :
       {"AO_TIPO_CONTROLE_RESTAURANTE", "COD_CLIENTE_CONSUMIDOR", "NOME_CAMPO_DINAMICO_1_VENDAS",
        "NOME_CAMPO_DINAMICO_2_VENDAS", "AO_OBRIGA_VINCULO_COMANDA_CLIENTE", "NO_COUVERT",
        "VL_COUVERT", "PERCENTUAL_TX_SERVICO"}) {
    // Each key is named twice, once in the subquery for CHAVE and once in the one for VALOR.
    EXPECT_EQ(occurrences(statement, std::string("WHERE CHAVE = '") + chave + "')"), 2u) << chave;
  }
  EXPECT_NE(
      statement.find(" SELECT (SELECT CHAVE FROM PARAMETRO WHERE CHAVE = 'NO_COUVERT') CHAVE, "
                     "(SELECT VALOR FROM PARAMETRO WHERE CHAVE = 'NO_COUVERT') VALOR FROM DUAL "),
      std::string::npos);
  // VL_COUVERT's value is summed and formatted with an Oracle number mask, then prefixed with
  // 'R$'.
  EXPECT_NE(statement.find("(SELECT 'R$'||TO_CHAR(SUM(VALOR), 'FM999G999G990D90') FROM PARAMETRO "
                           "WHERE CHAVE = 'VL_COUVERT') VALOR"),
            std::string::npos);
  // A single TO_CHAR shows that only VL_COUVERT is formatted; every other value is selected as
  // stored.
  EXPECT_EQ(occurrences(statement, "TO_CHAR"), 1u);
}

TEST(ParametroStatement, OtherAreasSelectOneEmptyRow) {
  // Anything but the exact upper-case area names yields the fixed empty-row statement, so the text
  // is never copied into the SQL.
  for (const char* modulo : {"logistica", "restaurante", "", "X' OR '1'='1"}) {
    EXPECT_EQ(services::masterdata::GetListaParametro_statement(kOracle, modulo),
              "SELECT NULL CHAVE, NULL VALOR FROM DUAL");
  }
}

}  // namespace
