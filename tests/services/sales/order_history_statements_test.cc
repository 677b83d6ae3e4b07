// How the order-history statements choose their lines by kind, invoice and
// integration, which the stand-in's demo documents do not all reach, and the
// Oracle side of a division by a quantity of 0. The statements themselves run
// in order_history_http_test.cc; their dialect and quoting checks are in
// sales_statements_test.cc.

#include <gtest/gtest.h>

#include <string>

#include "db/database_error.h"
#include "db/dialect.h"
#include "services/sales/sales_methods.h"
#include "support/sql_text.h"

namespace {

using test_support::contains;
using test_support::occurrences;

using namespace services::sales;

// Which lines a listed document's products come from.
TEST(HistoricoPedidoItemsStatement, ChosenByKindInvoiceAndIntegration) {
  // One row of the table below, holding the arguments given to the statement builder and the
  // fragments its text must contain.
  struct Case {
    const char* tipo;
    const char* nota;
    bool integration;
    const char* source;
    const char* returns;  // nullptr: no returned lines
  };
  // Read across the rows: invoice "0", or "-1" for a quotation, reads the document's own item
  // table. A nonzero invoice reads invoice items, or logistics items when integration is set, and
  // appends a UNION for returned lines filtered by D.TIPO or by D.CHAVE_ORI. A quotation with
  // integration falls back to its own pieces with no UNION.
  const Case cases[] = {
      {"Venda balcão", "0", false,
       " FROM ITENS_VENDA_BALCAO P,  PRODUTO PR  WHERE P.CD_PRODUTO = PR.CD_PRODUTO  AND "
       "P.NR_VENDA = '5'",
       nullptr},
      {"Orçamento", "0", true,
       " FROM PECAS_ORCAMENTO P,  PRODUTO PR  WHERE P.CD_PRODUTO = PR.CD_PRODUTO  AND "
       "P.CD_ORCAMENTO = '5'",
       nullptr},
      {"Cotação", "-1", false,
       " FROM PECAS_COTACAO P,  PRODUTO PR  WHERE P.CD_PRODUTO = PR.CD_PRODUTO  AND P.CD_COTACAO = "
       "'5'",
       nullptr},
      {"Venda balcão", "12", false,
       "FROM ITENS_NOTA_FISCAL INF, PRODUTO P WHERE INF.CD_PRODUTO = P.CD_PRODUTO AND "
       "INF.NR_DA_NOTA = '12'",
       " AND D.TIPO = 'V' "},
      {"Orçamento", "12", false, "FROM ITENS_NOTA_FISCAL INF,", " AND D.TIPO = 'O' "},
      {"Cotação", "12", false, "FROM ITENS_NOTA_FISCAL INF,",
       " AND D.CHAVE_ORI   = '5' AND    D.CHAVE_ORI  NOT IN"},
      {"Venda balcão", "12", true,
       " FROM ITENS_LOGISTICA I, LOGISTICA L, ITENS_VENDA_BALCAO IV, PRODUTO P WHERE "
       "I.CD_LOGISTICA = L.CD_LOGISTICA AND L.TIPO_VENDA = 'V'",
       " AND D.TIPO = 'V' "},
      {"Orçamento", "12", true,
       " FROM ITENS_LOGISTICA I, LOGISTICA L, PECAS_ORCAMENTO IV, PRODUTO P WHERE I.CD_LOGISTICA = "
       "L.CD_LOGISTICA AND L.TIPO_VENDA = 'O'",
       " AND D.TIPO = 'O' "},
      {"Cotação", "12", true,
       " FROM PECAS_COTACAO P,  PRODUTO PR  WHERE P.CD_PRODUTO = PR.CD_PRODUTO  AND P.CD_COTACAO = "
       "'5'",
       nullptr},
  };
  for (const Case& c : cases) {
    // The document code is fixed at "5", so every source fragment that names a code expects '5'.
    const std::string sql =
        GetListaHistorico_Pedido_items_statement(c.tipo, "5", c.nota, c.integration);
    // The trace shows the kind, the invoice, S or N for the flag, and the whole SQL, so a failure
    // names its row.
    SCOPED_TRACE(std::string(c.tipo) + " " + c.nota + (c.integration ? " S" : " N") + ": " + sql);
    EXPECT_TRUE(contains(sql, c.source));
    // A UNION is required exactly when the row lists a returns fragment, so an unexpected UNION
    // fails as surely as a missing one.
    EXPECT_EQ(contains(sql, " UNION "), c.returns != nullptr);
    if (c.returns) {
      EXPECT_TRUE(contains(sql, c.returns));
    }
    // The text must not open with the UNION joiner, since that would leave the statement without
    // its first query.
    EXPECT_NE(sql.substr(0, 7), " UNION ");
  }
}

TEST(HistoricoPedidoItemsStatement, RefusesAnInvoiceNumberThatIsNoInteger) {
  // None of these is a plain integer: an empty value, letters, a decimal, and an integer followed
  // by SQL. Each must be refused with db::InvalidSqlValue instead of being written into the text.
  for (const char* nota : {"", "abc", "1.5", "12 OR 1=1"}) {
    EXPECT_THROW(GetListaHistorico_Pedido_items_statement("Venda balcão", "5", nota, false),
                 db::InvalidSqlValue)
        << nota;
  }
}

// No statement divides by a quantity that may be 0 without NULLIF, so one
// such line cannot fail a whole download in Oracle.
TEST(OrderHistoryStatements, EveryDivisionByAQuantityGoesThroughNullif) {
  // Collects fifteen statements: twelve item statements (three kinds, two invoice values, both
  // flags) and one remaining-lines statement per kind.
  std::vector<std::string> statements;
  for (const char* tipo : {"Venda balcão", "Orçamento", "Cotação"}) {
    for (const char* nota : {"0", "12"}) {
      for (bool integration : {false, true}) {
        statements.push_back(
            GetListaHistorico_Pedido_items_statement(tipo, "5", nota, integration));
      }
    }
    statements.push_back(GetListaHistorico_Itens_statement(tipo, "5", "1"));
  }
  for (const std::string& sql : statements) {
    // Every " / NULLIF(" also contains " / ", so the counts match only when each spaced division
    // is one through NULLIF. A division written without spaces around the slash is not counted by
    // this check.
    EXPECT_EQ(occurrences(sql, " / "), occurrences(sql, " / NULLIF(")) << sql;
  }
}

TEST(HistoricoItensStatement, RemainingLinesByKind) {
  // A budget with sequence "2" reaches its products through the sequence-aware concatenation
  // function, joins the categories, and filters components by 'ORC'.
  const std::string budget = GetListaHistorico_Itens_statement("Orçamento", "8", "2");
  EXPECT_TRUE(
      contains(budget, "F_CONCATENA_PROD_CALC(PC.CD_PRODUTO, 'O', PC.CD_ORCAMENTO, PC.NREG)"));
  EXPECT_TRUE(contains(
      budget,
      " LEFT JOIN CATEGORIA_COTACAO_ORCAMENTO CP ON PC.CD_PROD_CATEG_COT_ORC = CP.CD_CATEGORIA"));
  EXPECT_TRUE(contains(budget, " AND IVC.TIPO_VENDA = 'ORC'"));
  // Rows with neither a quantity to deliver nor a returned quantity are dropped, and the rest are
  // ordered by product code.
  EXPECT_TRUE(contains(
      budget, " WHERE ((X.QTD_ENTREGAR > 0) OR (X.QTD_DEVOLUCAO > 0)) ORDER BY CD_PRODUTO "));

  // A counter sale filters both its pieces and its header by the sale number, and it never joins
  // the budget categories.
  const std::string sale = GetListaHistorico_Itens_statement("Venda balcão", "7", "0");
  EXPECT_TRUE(contains(sale, " AND PC.NR_VENDA = '7'"));
  EXPECT_TRUE(contains(sale, " AND V.NR_VENDA = '7'"));
  // DECODE yields PC.QTD_PRODUTO when X.AO_CONSIDERA_QTD_CONF is NULL, and X.RESULTADO otherwise.
  EXPECT_TRUE(contains(
      sale, "DECODE(X.AO_CONSIDERA_QTD_CONF, NULL, PC.QTD_PRODUTO, X.RESULTADO) QUANTIDADE"));
  EXPECT_TRUE(contains(sale, " AND CF.TIPO = 'VB'"));
  EXPECT_FALSE(contains(sale, "CATEGORIA_COTACAO_ORCAMENTO"));

  // Kinds match exactly. A quotation, a counter sale spelled with a capital B, and an empty kind
  // all get a query that can return no row, because 1 = 2 is never true.
  for (const char* other : {"Cotação", "Venda Balcão", ""}) {
    EXPECT_EQ(GetListaHistorico_Itens_statement(other, "7", "0"), "SELECT * FROM DUAL WHERE 1 = 2")
        << other;
  }
}

}  // namespace
