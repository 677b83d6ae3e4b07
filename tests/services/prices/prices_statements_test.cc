// The Oracle text of the price and term statements, and where the stand-in's
// differs. The statements themselves run in prices_http_test.cc.

#include <gtest/gtest.h>

#include <string>

#include "db/database_error.h"
#include "db/dialect.h"
#include "services/prices/prices_methods.h"
#include "support/sql_text.h"

namespace {

using test_support::contains;
using test_support::occurrences;

using namespace services::prices;

// Both dialects are built once and shared by every test. The statement builders take one of them,
// and only the date arithmetic differs: the checks below compare SYSDATE + 360 with INTERVAL (360)
// DAY, and SYSDATE+1 with INTERVAL (1) DAY.
const db::Dialect kOracle(db::Dialect::Kind::Oracle);
const db::Dialect kStandIn(db::Dialect::Kind::StandIn);

// The viewer fields are, in order, the approver flag, the approval level and the category. The
// date text goes into TO_DATE with the DD/MM/RRRR mask. A table with no VIGENCIA_FIM counts as
// valid until 360 days from today.
TEST(TabelaPrecoStatement, ValidTodayWithTheOpenEndAYearAhead) {
  const PriceTableViewer plain{"N", "", "1"};
  const std::string oracle = GetListaTabela_Preco_statement(kOracle, "13/12/2026", plain);
  EXPECT_TRUE(contains(oracle,
                       " WHERE TO_DATE('13/12/2026','DD/MM/RRRR') BETWEEN VIGENCIA_INI AND "
                       "NVL(VIGENCIA_FIM, SYSDATE + 360)    AND S.AO_NFISCAL LIKE 'S%' "))
      << oracle;
  // No row comes back unless the ERP parameter AO_UTILIZA_TABELA_PRECO is 'S'. A missing parameter
  // reads as 'N', and rows are ordered by table item.
  EXPECT_TRUE(contains(oracle,
                       " AND NVL(F_VERIFICA_PARAMETRO('AO_UTILIZA_TABELA_PRECO'),'N') = 'S' "
                       " ORDER BY S.CD_TABELA_ITEM "));
  // Only the open-end arithmetic changes between dialects, so this checks just that clause of the
  // kStandIn statement for the same viewer.
  EXPECT_TRUE(contains(GetListaTabela_Preco_statement(kStandIn, "13/12/2026", plain),
                       "NVL(VIGENCIA_FIM, (SYSDATE + INTERVAL (360) DAY))"));
}

// Each case pairs a viewer with the clause it must produce. Flags "S", "s" and empty all select
// the approval-level limit, while "N" keeps only rows with SUPERVISAO 'N'. An empty level counts
// as 0, and "2,5" becomes 2.5. An empty category becomes the literal NULL, which no row matches.
TEST(TabelaPrecoStatement, ApprovalClauseAndCategoryByViewer) {
  struct Case {
    PriceTableViewer viewer;
    const char* clause;
  };
  const Case cases[] = {
      {{"N", "7", "1"}, " AND NVL(S.SUPERVISAO,'N') = 'N' AND S.CD_CATEGORIA = '1' "},
      {{"S", "2", "1"}, " AND NVL(S.NIVEL_APROVACAO, 0) <= 2 AND S.CD_CATEGORIA = '1' "},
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

// For an approver, the level enters the SQL as a number, so the text "1 OR 1=1" is refused with
// db::InvalidSqlValue. With flag "N" the level is never written into the statement, so the same
// text passes.
TEST(TabelaPrecoStatement, RefusesAnApprovalLevelThatIsNoNumber) {
  EXPECT_THROW(GetListaTabela_Preco_statement(kOracle, "01/01/2027", {"S", "1 OR 1=1", "1"}),
               db::InvalidSqlValue);
  EXPECT_NO_THROW(GetListaTabela_Preco_statement(kOracle, "01/01/2027", {"N", "1 OR 1=1", "1"}))
      << "a plain operator's level is not used";
}

// The tier price is a named-argument call to the ERP package function. With true, the margin is
// cut by the tier's percentage. With false, the margin stays and the percentage is passed as the
// discount on the sale value. Both calls fall back to the PADRAO 'S' company of operator 1 when
// the tier has no ID.
TEST(EscalonadoStatement, TiersPriceByNamedArgumentsInOracle) {
  const std::string margin = kOracle.function_call("PCK_VENDA.F_CALCULA_VENDA_PRODUTO",
                                                   tier_price_arguments(true), nullptr);
  const std::string sale = kOracle.function_call("PCK_VENDA.F_CALCULA_VENDA_PRODUTO",
                                                 tier_price_arguments(false), nullptr);
  const std::string company =
      "NVL(PE.ID,(SELECT ID FROM OPERADOR_EMPRESA WHERE CD_OPERADOR = 1 AND PADRAO = 'S'))";
  EXPECT_EQ(margin,
            "PCK_VENDA.F_CALCULA_VENDA_PRODUTO(P.CD_PRODUTO, (P.PC_MARGEM - (P.PC_MARGEM * "
            "PE.VL_PERCENTUAL / 100)), NULL, V_ID => " +
                company + ")");
  EXPECT_EQ(sale, "PCK_VENDA.F_CALCULA_VENDA_PRODUTO(P.CD_PRODUTO, P.PC_MARGEM, NULL, V_ID => " +
                      company + ", V_VL_DESC_SOBRE_VL_VENDA => VL_PERCENTUAL)");

  // The tier statement takes both rendered calls as text, plus the product code. Each tier ends
  // one below the next tier's start, and the last tier ends at 999999: tiers starting at 1, 10 and
  // 50 end at 9, 49 and 999999. TIPO_DESCONTO 'M' picks the margin call, any other type picks the
  // sale call, and a NULL price becomes 0.
  const std::string tiers = GetListaEscalonado_tier_statement(margin, sale, "1001");
  EXPECT_TRUE(contains(
      tiers, "NVL(LEAD(PE.QUANTIDADE - 1) OVER(ORDER BY PE.QUANTIDADE), 999999) QTD_MAXIMA"));
  EXPECT_TRUE(contains(tiers, "NVL(CASE WHEN PE.TIPO_DESCONTO = 'M' THEN " + margin + " ELSE " +
                                  sale + " END, 0) VL_VENDA_ESCALONADO"));
  EXPECT_TRUE(contains(tiers, " AND P.CD_PRODUTO = '1001' ORDER BY PE.QUANTIDADE"));
}

// For operator "1" and company "7", the company filter appears twice. A form whose due date has
// passed is dropped. A missing due date is treated as tomorrow, so that row passes the >= today
// test.
TEST(PagamentoStatement, FormsNotExpiredOfTheCompany) {
  const std::string oracle = GetListaPagamento_statement(kOracle, "1", "7");
  EXPECT_EQ(occurrences(oracle, " AND NVL(TP.ID,'7') = '7'"), 2u);
  EXPECT_TRUE(contains(oracle, " AND TRUNC(NVL(F.DT_VENCIMENTO,SYSDATE+1)) >= TRUNC(SYSDATE)"));
  EXPECT_TRUE(contains(oracle, " AND TRUNC(NVL(FP.DT_VENCIMENTO,SYSDATE+1)) >= TRUNC(SYSDATE)"));
  // The walk-in customer code comes from the ERP parameter COD_CLIENTE_CONSUMIDOR, and is 0 when
  // the parameter is unset.
  EXPECT_TRUE(contains(
      oracle,
      " SELECT TO_NUMBER(NVL(F_VERIFICA_PARAMETRO('COD_CLIENTE_CONSUMIDOR'),0)) FROM DUAL "));
  EXPECT_TRUE(contains(
      oracle, "SELECT * FROM ( SELECT * FROM ( SELECT CAST(C.CD_CLIENTE AS VARCHAR2(20))"));
  // Rows are ordered by column 3, then rows with a payment type before rows without one, then by
  // column 6.
  EXPECT_TRUE(contains(
      oracle, " ) U ORDER BY 3, CASE WHEN U.DS_TIPO_PAGTO IS NULL THEN 1 ELSE 0 END, 6 )X "))
      << "by form, then type with the rows without a type last, on both databases";
  // In the kStandIn dialect, both SYSDATE+1 defaults become interval arithmetic.
  EXPECT_EQ(
      occurrences(GetListaPagamento_statement(kStandIn, "1", "7"), "(SYSDATE + INTERVAL (1) DAY)"),
      2u);
  // An empty company renders as NULL on both sides. In SQL, NULL = NULL is never true, so no
  // payment row passes the filter.
  EXPECT_EQ(
      occurrences(GetListaPagamento_statement(kOracle, "1", ""), " AND NVL(TP.ID,NULL) = NULL"), 2u)
      << "no default company: no row, on either database";
}

// The statement for operator "1" has eight SELECTs joined by seven UNIONs. Each item kind P, S, L
// and G appears twice, each contract kind C and P four times, and the P.ATIVO filter four times.
// All eight SELECTs keep only contracts whose period covers today, with an open end counting as
// today.
TEST(ContratoProdutoStatement, EightSelectsOfItemAndContractKinds) {
  const std::string sql = GetListaContratoProduto_statement("1");
  EXPECT_EQ(occurrences(sql, " UNION "), 7u)
      << "the walk-in customer is not among the contract customers";
  for (const char* item : {"P", "S", "L", "G"}) {
    EXPECT_EQ(occurrences(sql, std::string(" SELECT '") + item + "' TIPO_ITEM, "), 2u) << item;
    EXPECT_EQ(occurrences(sql, std::string(" WHERE I.TIPO_ITEM = '") + item + "'"), 2u) << item;
  }
  EXPECT_EQ(occurrences(sql, "'C' TIPO_CONTRATO"), 4u);
  EXPECT_EQ(occurrences(sql, "'P' TIPO_CONTRATO"), 4u);
  EXPECT_EQ(occurrences(sql, " AND NVL(P.ATIVO, 'S') = 'S'"), 4u) << "products and services only";
  EXPECT_EQ(occurrences(sql,
                        " AND C.DATA_INI <= TRUNC(SYSDATE) AND NVL(C.DATA_FIM, TRUNC(SYSDATE)) >= "
                        "TRUNC(SYSDATE)"),
            8u);
  // The statement must end with " ORDER BY 2 ", which is exactly twelve characters including both
  // spaces.
  EXPECT_EQ(sql.substr(sql.size() - 12), " ORDER BY 2 ");
}

// Every builder that takes an operator code must embed it as one quoted literal, with its inner
// quotes doubled as in the expected text. It must never appear as bare text after an equals sign.
TEST(PricesStatements, TheOperatorAlwaysEntersQuoted) {
  const std::string operador = "1' OR '1'='1";
  const std::string quoted = "'1'' OR ''1''=''1'";
  for (const std::string& sql :
       {GetListaTabela_Preco_operator_statement(operador), GetListaEscalonado_statement(operador),
        GetListaEstoque_statement(operador), GetListaPagamento_company_statement(operador),
        GetListaPagamento_statement(kOracle, operador, "1"),
        GetListaContratoProduto_statement(operador)}) {
    EXPECT_TRUE(contains(sql, quoted)) << sql;
    EXPECT_FALSE(contains(sql, "= " + operador)) << sql;
  }
}

}  // namespace
