// The order-history downloads as devices call them: over HTTP, in sessions,
// against the stand-in. The documents are the tests' own (keys 9921xx of
// operator 9921), closed relative to the database's current day and to the
// ERP's number of history days when the test starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/json.hpp>
#include <string>
#include <vector>

#include "db/connection.h"
#include "method_server.h"
#include "services/sales/sales_methods.h"
#include "support/seeded_rows.h"
#include "support/standin.h"

namespace {

using boost::json::value;

// The ERP's number of history days (QUANTIDADE_DIA_HISTORICO_PEDIDOS).
std::string history_days() {
  db::Connection db(test_support::standin_settings());
  return db.query("SELECT VALOR FROM PARAMETRO WHERE CHAVE = 'QUANTIDADE_DIA_HISTORICO_PEDIDOS'")
      .text(0, "VALOR");
}

// 992101 has seven counter sales closed in the last days (the five newest
// are listed); 992117 is worth 1.234,50 and has a line of quantity 0.
// 992102 has budget 992121 in two sequences, one with a return. 992103 has
// an open quotation. 992104 has a sale closed on the first day of the
// history window (listed) and one the day before (not listed).
std::vector<std::string> inserts(const std::string& days) {
  // The history-day count is spliced into customer 992104's two sales. 992141 closes at 23:00 on
  // the day `days` days ago. 992142 closes one second before that day starts. With days = 30, that
  // is 23:00 thirty days ago against 23:59:59 thirty-one days ago.
  std::vector<std::string> sql = {
      "INSERT INTO OPERADOR (CD_OPERADOR, NO_OPERADOR, CD_CATEGORIA) VALUES (9921, 'Teste "
      "histórico', 9921)",
      "INSERT INTO CATEGORIA_COTACAO_ORCAMENTO (CD_CATEGORIA, DS_CATEGORIA) VALUES (9921, 'Teste')",
      "INSERT INTO CLIENTE (CD_CLIENTE, NO_CLIENTE) VALUES"
      " (992101, 'Teste vendas'), (992102, 'Teste orçamentos'), (992103, 'Teste cotações'), "
      "(992104, 'Teste prazo')",
      "INSERT INTO CLIENTE_CATEGORIA_OPERADOR (CD_CATEGORIA, CD_OPERADOR, CD_CLIENTE, AO_MOBILE) "
      "VALUES"
      " (9921, 9921, 992101, 'S'), (9921, 9921, 992102, 'S'), (9921, 9921, 992103, 'S'), (9921, "
      "9921, 992104, 'S')",
      "INSERT INTO STATUS (CD_STATUS, DESCRICAO) VALUES (9921, 'APROVADO PELO CLIENTE')",
      "INSERT INTO PRODUTO (CD_PRODUTO, CD_PRODUTO_ORIGINAL, NO_PRODUTO, TIPO_COMPOSICAO) VALUES"
      " (992191, 'T-1', 'TESTE PECA UM', 'N'), (992192, 'T-2', 'TESTE PECA DOIS', 'N')",
      "INSERT INTO VENDAS_BALCAO (NR_VENDA, DATA, CD_CLIENTE, VL_TOTAL_PECAS, VL_TOTAL_DESCONTO, "
      "VL_TOTAL_LIQUIDO,"
      " DT_ENCERRAMENTO) VALUES"
      " (992111, CURDATE() - INTERVAL 8 DAY, 992101, 10, 0, 10, CURDATE() - INTERVAL 7 DAY),"
      " (992112, CURDATE() - INTERVAL 8 DAY, 992101, 10, 0, 10, CURDATE() - INTERVAL 6 DAY),"
      " (992113, CURDATE() - INTERVAL 8 DAY, 992101, 10, 0, 10, CURDATE() - INTERVAL 5 DAY),"
      " (992114, CURDATE() - INTERVAL 8 DAY, 992101, 10, 0, 10, CURDATE() - INTERVAL 4 DAY),"
      " (992115, CURDATE() - INTERVAL 8 DAY, 992101, 10, 0, 10, CURDATE() - INTERVAL 3 DAY),"
      " (992116, CURDATE() - INTERVAL 8 DAY, 992101, 10, 0, 10, CURDATE() - INTERVAL 2 DAY),"
      " (992117, CURDATE() - INTERVAL 8 DAY, 992101, 1234.5, 0, 1234.5, CURDATE() - INTERVAL 1 "
      "DAY),"
      " (992141, CURDATE() - INTERVAL 90 DAY, 992104, 10, 0, 10,"
      "  CURDATE() - INTERVAL " +
          days +
          " DAY + INTERVAL 23 HOUR),"
          " (992142, CURDATE() - INTERVAL 90 DAY, 992104, 10, 0, 10,"
          "  CURDATE() - INTERVAL " +
          days + " DAY - INTERVAL 1 SECOND)",
      "INSERT INTO ITENS_VENDA_BALCAO (NREG, NR_VENDA, CD_PRODUTO, QTD_PRODUTO, QUANTIDADE, "
      "VL_UNITARIO_ACRESCIMO,"
      " VL_IPI, VL_ICMS_SUB, QTD_DEVOLUCAO) VALUES"
      " (992171, 992117, 992191, 4, 4, 2.5, 2, 0, 0), (992172, 992117, 992192, 0, 0, 7, 3, 0, 0)",
      "INSERT INTO ORCAMENTO (CD_ORCAMENTO, CD_SEQUENCIA, DT_ORCAMENTO, CD_CLIENTE, CD_STATUS, "
      "VL_TOTAL_PECAS,"
      " VL_TOTAL_DESCONTO, VL_TOTAL_LIQUIDO, DT_ENCERRAMENTO) VALUES"
      " (992121, 1, CURDATE() - INTERVAL 3 DAY, 992102, 9921, 100, 0, 100, CURDATE() - INTERVAL 2 "
      "DAY),"
      " (992121, 2, CURDATE() - INTERVAL 3 DAY, 992102, NULL, 30, 0, 30, CURDATE() - INTERVAL 2 "
      "DAY)",
      "INSERT INTO PECAS_ORCAMENTO (NREG, CD_ORCAMENTO, CD_SEQUENCIA_ORC, CD_PRODUTO, QUANTIDADE,"
      " VL_UNITARIO_ACRESCIMO, VL_IPI, VL_ICMS_SUB, QTD_DEVOLUCAO) VALUES"
      " (992181, 992121, 1, 992191, 5, 20, 0, 0, 0), (992182, 992121, 2, 992192, 3, 10, 0, 0, 0)",
      "INSERT INTO DEVOLUCAO (NREG, CHAVE_ORI, SEQUENCIA_ORI, TIPO, CD_PRODUTO, QTD, VL_TOTAL_DEV) "
      "VALUES"
      " (992121, 992121, 1, 'O', 992191, 1, 10)",
      "INSERT INTO COTACAO (CD_COTACAO, DT_COTACAO, CD_CLIENTE, VL_TOTAL_PECAS, VL_TOTAL_DESCONTO, "
      "VL_TOTAL_LIQUIDO,"
      " AOENCERRAMENTO) VALUES (992131, CURDATE(), 992103, 40, 0, 40, 'N')",
      "INSERT INTO PECAS_COTACAO (NREG, CD_COTACAO, CD_PRODUTO, QUANTIDADE, VL_UNITARIO_ACRESCIMO) "
      "VALUES"
      " (992131, 992131, 992192, 4, 10)",
  };
  return sql;
}

// Each range covers the keys the inserts use for its table. The item, return and quotation-line
// rows are matched by NREG, e.g. 992171, 992121 and 992131.
const std::vector<std::string> kDeletes = {
    "DELETE FROM OPERADOR WHERE CD_OPERADOR = 9921",
    "DELETE FROM CATEGORIA_COTACAO_ORCAMENTO WHERE CD_CATEGORIA = 9921",
    "DELETE FROM STATUS WHERE CD_STATUS = 9921",
    "DELETE FROM CLIENTE WHERE CD_CLIENTE BETWEEN 992100 AND 992199",
    "DELETE FROM CLIENTE_CATEGORIA_OPERADOR WHERE CD_CATEGORIA = 9921",
    "DELETE FROM PRODUTO WHERE CD_PRODUTO BETWEEN 992100 AND 992199",
    "DELETE FROM VENDAS_BALCAO WHERE NR_VENDA BETWEEN 992100 AND 992199",
    "DELETE FROM ITENS_VENDA_BALCAO WHERE NREG BETWEEN 992100 AND 992199",
    "DELETE FROM ORCAMENTO WHERE CD_ORCAMENTO BETWEEN 992100 AND 992199",
    "DELETE FROM PECAS_ORCAMENTO WHERE NREG BETWEEN 992100 AND 992199",
    "DELETE FROM DEVOLUCAO WHERE NREG BETWEEN 992100 AND 992199",
    "DELETE FROM COTACAO WHERE CD_COTACAO BETWEEN 992100 AND 992199",
    "DELETE FROM PECAS_COTACAO WHERE NREG BETWEEN 992100 AND 992199",
};

// Every test gets its own seeded rows and a server with the sales methods registered. Requests are
// paths of the form method/x/operator/customer/mode/from/to.
class OrderHistoryHttp : public testing::Test {
 protected:
  std::vector<value> elements(const std::string& method_and_arguments) {
    return server_.elements(method_and_arguments);
  }
  // "TIPO CODIGO" of each listed document, sorted.
  std::vector<std::string> documents(const std::string& cliente,
                                     const std::string& modo = "A/0/0") {
    // The listed documents as sorted "FTipo FCodigo" strings, so comparisons do not depend on the
    // order of the listing.
    std::vector<std::string> found;
    for (const value& pedido :
         elements("GetJSONListaHistorico_Pedido/x/9921/" + cliente + "/" + modo)) {
      found.push_back(std::string(pedido.at("FTipo").as_string()) + " " +
                      std::string(pedido.at("FCodigo").as_string()));
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  // The listed document of `codigo` worth `valor`.
  value document(const std::string& cliente, const std::string& codigo, const std::string& valor) {
    // A code alone may match more than one listed document: budget 992121 is listed once per
    // sequence. The value tells them apart, e.g. "100,00" for sequence 1 and "30,00" for sequence
    // 2.
    for (const value& pedido :
         elements("GetJSONListaHistorico_Pedido/x/9921/" + cliente + "/A/0/0")) {
      if (pedido.at("FCodigo").as_string() == codigo && pedido.at("FValor").as_string() == valor)
        return pedido;
    }
    // After recording the failure, an empty object is returned. The callers' later at() lookups
    // then throw, instead of reading some other document.
    ADD_FAILURE() << "document " << codigo << " of " << valor << " not listed";
    return boost::json::object{};
  }
  // The product `cd_produto` among `itens`.
  static value item(const boost::json::array& itens, const std::string& cd_produto) {
    // Each item wraps its values in a "fields" object, so the product code is looked up inside it.
    for (const value& item : itens) {
      if (item.at("fields").at("FCd_Produto").as_string() == cd_produto) return item.at("fields");
    }
    ADD_FAILURE() << "product " << cd_produto << " not listed";
    return boost::json::object{};
  }
  // With customer "null", this returns the items of the documents the session remembers.
  std::vector<value> remaining_items() {
    return elements("GetJSONListaHistorico_Itens/x/9921/null");
  }

  // Declared before server_, so the rows are seeded before the server is built. history_days()
  // runs first, on its own connection.
  test_support::SeededRows rows_{inserts(history_days()), kDeletes};
  remote_test::MethodServer server_{&services::sales::register_sales_methods};
};

using Texts = std::vector<std::string>;

// Customer 992101 has seven sales, 992111–992117, closed seven days ago down to one day ago. Only
// the five newest, 992113–992117, are listed.
TEST_F(OrderHistoryHttp, FiveNewestCounterSalesPerCustomer) {
  EXPECT_EQ(documents("992101"),
            (Texts{"Venda balcão 992113", "Venda balcão 992114", "Venda balcão 992115",
                   "Venda balcão 992116", "Venda balcão 992117"}));
}

TEST_F(OrderHistoryHttp, TheHistoryWindowStartsOnItsFirstDay) {
  EXPECT_EQ(documents("992104"), Texts{"Venda balcão 992141"})
      << "closed on the day N days ago: listed; at the end of the day before: not";
}

// Nine documents in all: five sales of 992101, 992141, the two sequences of budget 992121 and
// quotation 992131. Sale 992142 falls outside the window.
TEST_F(OrderHistoryHttp, CustomerNullListsEveryCustomerOfTheOperator) {
  const Texts all = documents("null");
  EXPECT_EQ(all.size(), 9u);
  EXPECT_EQ(std::count(all.begin(), all.end(), "Orçamento 992121"), 2) << "once per sequence";
  EXPECT_EQ(std::count(all.begin(), all.end(), "Cotação 992131"), 1);
  EXPECT_EQ(documents("992103"), Texts{"Cotação 992131"});
}

TEST_F(OrderHistoryHttp, DocumentFieldsAreMoneyTextsWithTheirProducts) {
  const value venda = document("992101", "992117", "1.234,50");
  EXPECT_EQ(venda.at("FValor"), "1.234,50");
  EXPECT_EQ(venda.at("FVl_Produto"), "1.234,50");
  EXPECT_EQ(venda.at("FVl_Devolucao"), "0,00");
  EXPECT_EQ(venda.at("FStatus"), "Sem Status");
  EXPECT_EQ(venda.at("FHistorico"), "Sem histórico");
  EXPECT_EQ(venda.at("FNota_Fiscal"), "0");
  EXPECT_EQ(venda.at("FCd_Logistica"), "");
  const boost::json::array& itens = venda.at("FHistorico_Pedido_Itens").as_array();
  ASSERT_EQ(itens.size(), 2u);
  const value um = item(itens, "992191");
  EXPECT_EQ(um.at("FQuantidade"), "4");
  // 2.50 per unit plus IPI 2 spread over 4 units is 2.50 + 0.50 = 3.00.
  EXPECT_EQ(um.at("FValor_Unitario"), "3,00") << "2,50 plus IPI 2 over 4 units";
  EXPECT_EQ(um.at("FValor_Total"), "18,00");
  const value zero = item(itens, "992192");
  EXPECT_EQ(zero.at("FQuantidade"), "0");
  EXPECT_EQ(zero.at("FValor_Unitario"), "7,00") << "a line of quantity 0 has no tax share per unit";

  // A status description is shown capitalised word by word, and a NULL status as "Sem Status".
  EXPECT_EQ(document("992102", "992121", "100,00").at("FStatus"), "Aprovado Pelo Cliente");
  EXPECT_EQ(document("992102", "992121", "30,00").at("FStatus"), "Sem Status");
}

TEST_F(OrderHistoryHttp, ABudgetWithReturnsIsListedWithTheirValue) {
  std::vector<std::string> devolucoes;
  for (const value& pedido : elements("GetJSONListaHistorico_Pedido/x/9921/992102/A/0/0")) {
    devolucoes.emplace_back(pedido.at("FVl_Devolucao").as_string());
  }
  std::sort(devolucoes.begin(), devolucoes.end());
  // The return of 10 recorded against sequence 1 shows on that sequence only; sequence 2 shows
  // "0,00".
  EXPECT_EQ(devolucoes, (Texts{"0,00", "10,00"}));
}

TEST_F(OrderHistoryHttp, TheSessionRemembersWhatTheLastHistoryCallSent) {
  // A fresh session has nothing remembered, so the item call gives JSON null rather than an empty
  // array.
  EXPECT_TRUE(server_.result("GetJSONListaHistorico_Itens/x/9921/null").is_null())
      << "a new session";

  elements("GetJSONListaHistorico_Pedido/x/9921/null/A/0/0");
  std::vector<std::string> kept;
  for (const value& itens : remaining_items()) {
    kept.push_back(std::string(itens.at("FTipo").as_string()) + " " +
                   std::string(itens.at("FCodigo").as_string()));
  }
  std::sort(kept.begin(), kept.end());
  // Eight of the nine listed documents are kept; the open quotation is not.
  EXPECT_EQ(kept, (Texts{"Orçamento 992121", "Orçamento 992121", "Venda balcão 992113",
                         "Venda balcão 992114", "Venda balcão 992115", "Venda balcão 992116",
                         "Venda balcão 992117", "Venda balcão 992141"}))
      << "quotations left out; the budget once per sequence";

  server_.new_session();
  EXPECT_TRUE(server_.result("GetJSONListaHistorico_Itens/x/9921/null").is_null())
      << "another session remembers nothing";

  elements("GetJSONListaHistorico_Pedido/x/9921/null/A/0/0");
  // Mode "T" returns only the count, in FQtd_Registro. It also clears what the session remembered
  // from the previous listing.
  EXPECT_EQ(elements("GetJSONListaHistorico_Pedido/x/9921/null/T/0/0").at(0).at("FQtd_Registro"),
            "9");
  EXPECT_TRUE(server_.result("GetJSONListaHistorico_Itens/x/9921/null").is_null())
      << "the count call empties it";
}

// The second call, a window for customer 992101, replaces what the first call left. Only counter
// sales are remembered, and only 992117's lines are checked.
TEST_F(OrderHistoryHttp, RemainingItemsOfEachRememberedDocument) {
  elements("GetJSONListaHistorico_Pedido/x/9921/992102/A/0/0");
  elements("GetJSONListaHistorico_Pedido/x/9921/992101/I/1/5");
  std::vector<std::string> budget_lines;
  for (const value& itens : remaining_items()) {
    ASSERT_NE(itens.at("FTipo"), "Orçamento") << "only the last call's documents are remembered";
    if (itens.at("FCodigo") != "992117") continue;
    const boost::json::array& produtos = itens.at("FHistorico_Itens_Produto").as_array();
    // The quantity-0 line of 992117 has nothing to deliver and drops out, leaving only product
    // 992191.
    ASSERT_EQ(produtos.size(), 1u) << "nothing to deliver on the line of quantity 0";
    const value& produto = produtos[0].at("fields");
    EXPECT_EQ(produto.at("FCd_Produto"), "992191");
    EXPECT_EQ(produto.at("FCd_Produto_Original"), "T-1");
    EXPECT_EQ(produto.at("FQtd_Entregar"), "4");
    EXPECT_EQ(produto.at("FVl_Unitario"), "3,00");
  }

  // A new listing for 992102 alone makes the session remember both budget sequences, each with its
  // own product line.
  elements("GetJSONListaHistorico_Pedido/x/9921/992102/A/0/0");
  for (const value& itens : remaining_items()) {
    const value& produto = itens.at("FHistorico_Itens_Produto").at(0).at("fields");
    budget_lines.push_back(std::string(produto.at("FCd_Produto").as_string()) + " " +
                           std::string(produto.at("FQtd_Entregar").as_string()));
  }
  std::sort(budget_lines.begin(), budget_lines.end());
  EXPECT_EQ(budget_lines, (Texts{"992191 5", "992192 3"})) << "each sequence with its own lines";
  EXPECT_EQ(
      server_.log().count("Atualização de histórico de itens de pedido - Processo Finalizado."),
      2u);
}

// The windows 1–4, 5–8 and 9–12 together list exactly the nine documents of the full listing. A
// window starting at 10 lies past the count and gives null.
TEST_F(OrderHistoryHttp, CountAndWindowsPageTheNumberedDocuments) {
  const std::string prefix = "GetJSONListaHistorico_Pedido/x/9921/null/";
  EXPECT_EQ(elements(prefix + "T/0/0").at(0).at("FQtd_Registro"), "9");
  EXPECT_EQ(server_.log().count("Preparando para receber histórico. Total: 9"), 1u);
  Texts paged;
  for (const char* window : {"I/1/4", "I/5/8", "I/9/12"}) {
    for (const value& pedido : elements(prefix + window)) {
      paged.push_back(std::string(pedido.at("FTipo").as_string()) + " " +
                      std::string(pedido.at("FCodigo").as_string()));
    }
  }
  std::sort(paged.begin(), paged.end());
  EXPECT_EQ(paged, documents("null"));
  EXPECT_TRUE(server_.result(prefix + "I/10/20").is_null());
  // Six history listings are made in this test: the count, three windows, the full listing inside
  // documents and the empty window.
  EXPECT_EQ(server_.log().count("Historico de pedidos - Processo Finalizado."), 6u);
}

}  // namespace
