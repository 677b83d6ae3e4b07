// The sales statements as text: the Oracle side of what the stand-in runs in
// another form, device values entering quoted, and which pieces a document's
// totals leave out. The statements themselves run in the upload, history and
// recalculation tests against the stand-in.

#include <gtest/gtest.h>

#include <string>

#include "db/dialect.h"
#include "services/sales/atualiza_valores_tabelas.h"
#include "services/sales/document_kind.h"
#include "services/sales/order_statements.h"
#include "services/sales/sales_methods.h"
#include "support/sql_text.h"

namespace {

using namespace services::sales;

const db::Dialect kOracle(db::Dialect::Kind::Oracle);

const DocumentKind& kind(const char* code) { return *find_document_kind(code); }

// Date arithmetic, which the stand-in gets as INTERVAL: each fragment and how
// often the Oracle text holds it (0: the fragment is the whole text).
TEST(SalesOracleStatements, HoldTheErpsOwnConstructs) {
  test_support::expect_texts({
      {"a counter sale's first due date", due_date_statement(kOracle, kind("V"), 720001),
       "SELECT C.CD_FORMA_PAGTO, C.CD_TIPO_PAGTO, F.ENTRADA, C.CD_TRANSPORTADORA, C.VL_FRETE, "
       "TO_CHAR(SYSDATE + F.ENTRADA, 'DD/MM/RRRR') DT_ENTRADA FROM VENDAS_BALCAO C INNER JOIN "
       "FORMAS_DE_PAGAMENTO F ON C.CD_FORMA_PAGTO = F.CD_FORMA_PAGTO WHERE C.NR_VENDA = '720001'",
       0},
      {"history of counter sales and budgets, with and without an invoiced delivery",
       GetListaHistorico_Pedido_statement(kOracle, "1", ""),
       " AND IA.DT_ENCERRAMENTO IS NOT NULL AND TRUNC(IA.DT_ENCERRAMENTO) >= "
       "TRUNC(SYSDATE - F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_HISTORICO_PEDIDOS'))",
       4},
  });
}

// A value a device sent, with a quote in it, and how often the statement
// holds it quoted.
TEST(SalesStatements, DeviceValuesEnterQuoted) {
  test_support::expect_texts({
      {"the operator of an upload", company_statement("1' OR '1'='1"),
       "O.CD_OPERADOR = '1'' OR ''1''=''1'", 1},
      {"the payment type of an upload", payment_update_statement(kind("C"), "", "x'y", 5),
       ",CD_TIPO_PAGTO = 'x''y' ", 1},
      {"the customer of a history download",
       GetListaHistorico_Pedido_statement(kOracle, "1", "10'01"),
       " AND NVL(IA.AO_CANCELADO,'N') = 'N' AND C.CD_CLIENTE = '10''01'", 5},
      {"the operator of a history download", GetListaHistorico_Pedido_statement(kOracle, "1'", ""),
       " WHERE O.CD_OPERADOR = '1''' AND CO.AO_MOBILE = 'S'", 5},
      {"a remembered budget", GetListaHistorico_Itens_statement("Orçamento", "8'1", "2"),
       " AND PC.CD_ORCAMENTO = '8''1' AND PC.CD_SEQUENCIA_ORC = '2'", 2},
  });
}

// The piece totals look components up under each kind's own code, and only
// quotations and budgets skip rejected pieces.
TEST(RecalculationStatements, PieceTotalsFilterByKind) {
  const std::string quotation = product_totals_statement("C");
  const std::string counter = product_totals_statement("V");
  const std::string budget = product_totals_statement("O");
  EXPECT_NE(
      quotation.find("FROM PECAS_COTACAO PC, PRODUTO PT WHERE PT.CD_PRODUTO = PC.CD_PRODUTO AND "
                     "PC.CD_COTACAO = ? AND PC.ITEM_REJEITADO = 'N'"),
      std::string::npos);
  EXPECT_NE(quotation.find("I.TIPO_VENDA = 'COT'"), std::string::npos);
  EXPECT_NE(
      counter.find("FROM ITENS_VENDA_BALCAO PC, PRODUTO PT WHERE PT.CD_PRODUTO = PC.CD_PRODUTO AND "
                   "PC.NR_VENDA = ?) P"),
      std::string::npos);
  EXPECT_NE(counter.find("I.TIPO_VENDA = 'VB'"), std::string::npos);
  EXPECT_NE(counter.find("PC.QTD_PRODUTO"), std::string::npos);
  EXPECT_NE(budget.find("PC.CD_ORCAMENTO = ? AND PC.ITEM_REJEITADO = 'N'"), std::string::npos);
  EXPECT_NE(budget.find("I.TIPO_VENDA = 'ORC'"), std::string::npos);
  EXPECT_EQ(budget.find("'COT'"), std::string::npos);
  // Counter sales add each piece's rounded value unrounded; the others round the sum.
  EXPECT_EQ(counter.rfind("SELECT SUM(P.ACRES) PECAS_ACRES", 0), 0u);
  EXPECT_EQ(
      quotation.rfind("SELECT PCK_UTILITARIOS.F_ROUND_ABNT(SUM(P.ACRES), 2, 'S') PECAS_ACRES", 0),
      0u);
}

}  // namespace
