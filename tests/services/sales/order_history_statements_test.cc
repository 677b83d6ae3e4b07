// The Oracle text of the order-history statements, and where the stand-in's
// differs. The statements themselves run in order_history_http_test.cc.

#include <gtest/gtest.h>

#include <string>

#include "db/database_error.h"
#include "db/dialect.h"
#include "services/common/list_statement.h"
#include "services/sales/sales_methods.h"
#include "support/sql_text.h"

namespace {

using test_support::contains;
using test_support::occurrences;

using namespace services::sales;

const db::Dialect kOracle(db::Dialect::Kind::Oracle);
const db::Dialect kStandIn(db::Dialect::Kind::StandIn);

TEST(HistoricoPedidoStatement, ClosedDocumentsWithinTheHistoryDays) {
  const std::string oracle = GetListaHistorico_Pedido_statement(kOracle, "1", "");
  EXPECT_EQ(
      occurrences(oracle,
                  " AND IA.DT_ENCERRAMENTO IS NOT NULL AND TRUNC(IA.DT_ENCERRAMENTO) >= "
                  "TRUNC(SYSDATE - F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_HISTORICO_PEDIDOS'))"),
      4u)
      << "counter sales and budgets, with and without an invoiced delivery";
  EXPECT_EQ(occurrences(GetListaHistorico_Pedido_statement(kStandIn, "1", ""),
                        "TRUNC((SYSDATE - INTERVAL "
                        "(F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_HISTORICO_PEDIDOS')) DAY))"),
            4u);
  EXPECT_EQ(
      occurrences(oracle,
                  "ROW_NUMBER() OVER(PARTITION BY A.CD_CLIENTE ORDER BY A.CODIGO DESC) LINHA"),
      2u);
  EXPECT_EQ(occurrences(
                oracle,
                "ROW_NUMBER() OVER(PARTITION BY IA.CD_CLIENTE ORDER BY IA.CD_COTACAO DESC) LINHA"),
            1u);
  EXPECT_EQ(occurrences(oracle, " WHERE LINHA BETWEEN 1 AND 5 "), 3u);
  EXPECT_EQ(occurrences(oracle, " AND NVL(IA.VL_DEVOLUCAO, 0) = 0"), 2u) << "counter sales only";
  EXPECT_TRUE(contains(oracle, "NVL(INITCAP(S.DESCRICAO), 'Sem Status') STATUS"));
  EXPECT_EQ(oracle.substr(0, 9), "SELECT * ");
}

TEST(HistoricoPedidoStatement, TheCustomerFilterFollowsEachSource) {
  EXPECT_FALSE(contains(GetListaHistorico_Pedido_statement(kOracle, "1", ""), "C.CD_CLIENTE = '"));
  const std::string one = GetListaHistorico_Pedido_statement(kOracle, "1", "10'01");
  EXPECT_EQ(occurrences(one, " AND NVL(IA.AO_CANCELADO,'N') = 'N' AND C.CD_CLIENTE = '10''01'"),
            5u);
  EXPECT_EQ(occurrences(one, " WHERE O.CD_OPERADOR = '1' AND CO.AO_MOBILE = 'S'"), 5u);
}

TEST(HistoricoPedidoStatement, TheFrameNumbersDocumentsWithValue) {
  const std::string statement = GetListaHistorico_Pedido_statement(kOracle, "1", "");
  const std::string window =
      services::list_statement({"I", 3, 4}, GetListaHistorico_Pedido_source(kOracle, "1", ""));
  EXPECT_EQ(window, " SELECT *  FROM (SELECT ROWNUM LINHA_SYNC, X.* FROM (" + statement +
                        " ) X  WHERE X.LINHA IS NOT NULL AND X.VL_PRODUTO > 0 AND X.VALOR > 0) Z"
                        " WHERE LINHA_SYNC BETWEEN 3 AND 4");
}

// Which lines a listed document's products come from.
TEST(HistoricoPedidoItemsStatement, ChosenByKindInvoiceAndIntegration) {
  struct Case {
    const char* tipo;
    const char* nota;
    bool integration;
    const char* source;
    const char* returns;  // nullptr: no returned lines
  };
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
    const std::string sql =
        GetListaHistorico_Pedido_items_statement(c.tipo, "5", c.nota, c.integration);
    SCOPED_TRACE(std::string(c.tipo) + " " + c.nota + (c.integration ? " S" : " N") + ": " + sql);
    EXPECT_TRUE(contains(sql, c.source));
    EXPECT_EQ(contains(sql, " UNION "), c.returns != nullptr);
    if (c.returns) {
      EXPECT_TRUE(contains(sql, c.returns));
    }
    EXPECT_NE(sql.substr(0, 7), " UNION ");
  }
}

TEST(HistoricoPedidoItemsStatement, RefusesAnInvoiceNumberThatIsNoInteger) {
  for (const char* nota : {"", "abc", "1.5", "12 OR 1=1"}) {
    EXPECT_THROW(GetListaHistorico_Pedido_items_statement("Venda balcão", "5", nota, false),
                 db::InvalidSqlValue)
        << nota;
  }
}

// No statement divides by a quantity that may be 0 without NULLIF, so one
// such line cannot fail a whole download in Oracle.
TEST(OrderHistoryStatements, EveryDivisionByAQuantityGoesThroughNullif) {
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
    EXPECT_EQ(occurrences(sql, " / "), occurrences(sql, " / NULLIF(")) << sql;
  }
}

TEST(HistoricoItensStatement, RemainingLinesByKind) {
  const std::string budget = GetListaHistorico_Itens_statement("Orçamento", "8'1", "2");
  EXPECT_EQ(occurrences(budget, " AND PC.CD_ORCAMENTO = '8''1' AND PC.CD_SEQUENCIA_ORC = '2'"), 2u);
  EXPECT_TRUE(
      contains(budget, "F_CONCATENA_PROD_CALC(PC.CD_PRODUTO, 'O', PC.CD_ORCAMENTO, PC.NREG)"));
  EXPECT_TRUE(contains(
      budget,
      " LEFT JOIN CATEGORIA_COTACAO_ORCAMENTO CP ON PC.CD_PROD_CATEG_COT_ORC = CP.CD_CATEGORIA"));
  EXPECT_TRUE(contains(budget, " AND IVC.TIPO_VENDA = 'ORC'"));
  EXPECT_TRUE(contains(
      budget, " WHERE ((X.QTD_ENTREGAR > 0) OR (X.QTD_DEVOLUCAO > 0)) ORDER BY CD_PRODUTO "));

  const std::string sale = GetListaHistorico_Itens_statement("Venda balcão", "7", "0");
  EXPECT_TRUE(contains(sale, " AND PC.NR_VENDA = '7'"));
  EXPECT_TRUE(contains(sale, " AND V.NR_VENDA = '7'"));
  EXPECT_TRUE(contains(
      sale, "DECODE(X.AO_CONSIDERA_QTD_CONF, NULL, PC.QTD_PRODUTO, X.RESULTADO) QUANTIDADE"));
  EXPECT_TRUE(contains(sale, " AND CF.TIPO = 'VB'"));
  EXPECT_FALSE(contains(sale, "CATEGORIA_COTACAO_ORCAMENTO"));

  for (const char* other : {"Cotação", "Venda Balcão", ""}) {
    EXPECT_EQ(GetListaHistorico_Itens_statement(other, "7", "0"), "SELECT * FROM DUAL WHERE 1 = 2")
        << other;
  }
}

}  // namespace
