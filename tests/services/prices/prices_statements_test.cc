// The price and term statements as text: the Oracle side of what the stand-in
// runs in another form, the approval clauses the stand-in's operators do not
// reach, and the operator entering quoted. The statements themselves run in
// prices_http_test.cc.

#include <gtest/gtest.h>

#include <string>

#include "db/database_error.h"
#include "db/dialect.h"
#include "services/prices/prices_methods.h"
#include "support/sql_text.h"

namespace {

using test_support::contains;

using namespace services::prices;

const db::Dialect kOracle(db::Dialect::Kind::Oracle);

// The Oracle side of what the stand-in gets in another form: date arithmetic
// and named arguments. Each fragment and how often the Oracle text holds it
// (0: the fragment is the whole text).
TEST(PricesOracleStatements, HoldTheErpsOwnConstructs) {
  const std::string margin = kOracle.function_call("PCK_VENDA.F_CALCULA_VENDA_PRODUTO",
                                                   tier_price_arguments(true), nullptr);
  const std::string sale = kOracle.function_call("PCK_VENDA.F_CALCULA_VENDA_PRODUTO",
                                                 tier_price_arguments(false), nullptr);
  const std::string company =
      "NVL(PE.ID,(SELECT ID FROM OPERADOR_EMPRESA WHERE CD_OPERADOR = 1 AND PADRAO = 'S'))";
  const std::string payment = GetListaPagamento_statement(kOracle, "1", "7");
  test_support::expect_texts({
      {"price tables valid today, the open end a year ahead",
       GetListaTabela_Preco_statement(kOracle, "13/12/2026", {"N", "", "1"}),
       " WHERE TO_DATE('13/12/2026','DD/MM/RRRR') BETWEEN VIGENCIA_INI AND "
       "NVL(VIGENCIA_FIM, SYSDATE + 360)    AND S.AO_NFISCAL LIKE 'S%' ",
       1},
      {"a tier's price on its margin", margin,
       "PCK_VENDA.F_CALCULA_VENDA_PRODUTO(P.CD_PRODUTO, (P.PC_MARGEM - (P.PC_MARGEM * "
       "PE.VL_PERCENTUAL / 100)), NULL, V_ID => " +
           company + ")",
       0},
      {"a tier's price off the sale price", sale,
       "PCK_VENDA.F_CALCULA_VENDA_PRODUTO(P.CD_PRODUTO, P.PC_MARGEM, NULL, V_ID => " + company +
           ", V_VL_DESC_SOBRE_VL_VENDA => VL_PERCENTUAL)",
       0},
      {"payment forms not expired", payment,
       " AND TRUNC(NVL(F.DT_VENCIMENTO,SYSDATE+1)) >= TRUNC(SYSDATE)", 1},
      {"payment form types not expired", payment,
       " AND TRUNC(NVL(FP.DT_VENCIMENTO,SYSDATE+1)) >= TRUNC(SYSDATE)", 1},
      {"rows without a type last, as the stand-in sorts them too", payment,
       " ) U ORDER BY 3, CASE WHEN U.DS_TIPO_PAGTO IS NULL THEN 1 ELSE 0 END, 6 )X ", 1},
  });
}

TEST(TabelaPrecoStatement, ApprovalClauseAndCategoryByViewer) {
  struct Case {
    PriceTableViewer viewer;
    const char* clause;
  };
  const Case cases[] = {
      {{"S", "", "1"}, " AND NVL(S.NIVEL_APROVACAO, 0) <= 0 AND S.CD_CATEGORIA = '1' "},
      {{"", "3", "1"}, " AND NVL(S.NIVEL_APROVACAO, 0) <= 3 AND S.CD_CATEGORIA = '1' "},
      {{"s", "2,5", "1"}, " AND NVL(S.NIVEL_APROVACAO, 0) <= 2.5 AND S.CD_CATEGORIA = '1' "},
      {{"N", "", ""}, " AND NVL(S.SUPERVISAO,'N') = 'N' AND S.CD_CATEGORIA = NULL "},
  };
  for (const Case& c : cases) {
    const std::string sql = GetListaTabela_Preco_statement(kOracle, "01/01/2027", c.viewer);
    EXPECT_TRUE(contains(sql, c.clause)) << sql;
  }
}

TEST(TabelaPrecoStatement, RefusesAnApprovalLevelThatIsNoNumber) {
  EXPECT_THROW(GetListaTabela_Preco_statement(kOracle, "01/01/2027", {"S", "1 OR 1=1", "1"}),
               db::InvalidSqlValue);
  EXPECT_NO_THROW(GetListaTabela_Preco_statement(kOracle, "01/01/2027", {"N", "1 OR 1=1", "1"}))
      << "a plain operator's level is not used";
}

TEST(PricesStatements, TheOperatorAlwaysEntersQuoted) {
  const std::string operador = "1' OR '1'='1";
  const std::string quoted = "'1'' OR ''1''=''1'";
  for (const std::string& sql :
       {GetListaTabela_Preco_operator_statement(operador), GetListaEscalonado_statement(operador),
        GetListaPagamento_company_statement(operador),
        GetListaPagamento_statement(kOracle, operador, "1"),
        GetListaContratoProduto_statement(operador)}) {
    EXPECT_TRUE(contains(sql, quoted)) << sql;
    EXPECT_FALSE(contains(sql, "= " + operador)) << sql;
  }
}

}  // namespace
