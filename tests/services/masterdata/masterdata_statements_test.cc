#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dialect.h"
#include "services/masterdata/masterdata_methods.h"
#include "support/sql_text.h"

// The Oracle side of the master-data statements the stand-in cannot run (date
// arithmetic, number masks in TO_CHAR), in one table: each fragment and how
// often the Oracle text holds it. What the stand-in runs is checked by
// running it.
namespace {

const db::Dialect kOracle(db::Dialect::Kind::Oracle);

TEST(MasterdataOracleStatements, HoldTheErpsOwnConstructs) {
  const std::string restaurant =
      services::masterdata::GetListaParametro_statement(kOracle, "RESTAURANTE");
  std::vector<test_support::TextCase> cases = {
      {"today and the synchronisation days",
       services::masterdata::GetListaDadosBasico_statement(kOracle),
       " SELECT TO_CHAR(TO_DATE(SYSDATE,'DD/MM/RRRR')) DATA,         "
       "TO_CHAR(TO_DATE(SYSDATE + NVL(F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_SINCRONISMO'),0) "
       ",'DD/MM/RRRR'),'DD/MM/RRRR') DATA_CONTROLE  FROM DUAL",
       0},
      {"the restaurant area's eight parameters", restaurant, " UNION ", 7},
      {"the cover charge's name", restaurant,
       " SELECT (SELECT CHAVE FROM PARAMETRO WHERE CHAVE = 'NO_COUVERT') CHAVE, "
       "(SELECT VALOR FROM PARAMETRO WHERE CHAVE = 'NO_COUVERT') VALOR FROM DUAL ",
       1},
      {"the cover charge in reais", restaurant,
       "(SELECT 'R$'||TO_CHAR(SUM(VALOR), 'FM999G999G990D90') FROM PARAMETRO "
       "WHERE CHAVE = 'VL_COUVERT') VALOR",
       1},
      {"one number mask", restaurant, "TO_CHAR", 1},
  };
  for (const char* chave :
       {"AO_TIPO_CONTROLE_RESTAURANTE", "COD_CLIENTE_CONSUMIDOR", "NOME_CAMPO_DINAMICO_1_VENDAS",
        "NOME_CAMPO_DINAMICO_2_VENDAS", "AO_OBRIGA_VINCULO_COMANDA_CLIENTE", "NO_COUVERT",
        "VL_COUVERT", "PERCENTUAL_TX_SERVICO"}) {
    cases.push_back({chave, restaurant, std::string("WHERE CHAVE = '") + chave + "')", 2});
  }
  test_support::expect_texts(cases);
}

}  // namespace
