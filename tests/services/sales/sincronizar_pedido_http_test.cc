// SincronizarPedido as the devices call it: a POST of the marshalled order
// list to the quoted method name, answered with [vCodigoRetorno, result];
// what each upload left in the stand-in is read back row by row.

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <fstream>
#include <sstream>

#include "method_server.h"
#include "order_fixture.h"
#include "services/sales/sales_methods.h"

namespace {

using remote_test::HttpResponse;
using sales_test::item;
using sales_test::list_of;
using sales_test::order;
using sales_test::standard_order;

const std::string kUpload = "%22SincronizarPedido%22";

struct Reply {
  std::int64_t code = -1;
  bool result = false;
};

class SincronizarPedidoHttp : public testing::Test {
 protected:
  Reply upload_text(const std::string& body) {
    const HttpResponse response = server_.post(kUpload, body);
    const boost::json::array result = boost::json::parse(response.body).at("result").as_array();
    EXPECT_EQ(result.size(), 2u) << response.body;
    return {result.at(0).as_int64(), result.at(1).as_bool()};
  }
  Reply upload(const transfer::TListaPedido& lista) {
    return upload_text(transfer::to_json_text(&lista));
  }

  bool logged(const std::string& line) const { return server_.log().count(line) > 0; }

  remote_test::MethodServer server_{&services::sales::register_sales_methods};
  sales_test::OrderRows rows_;
};

// What the standard order (2 × paint at 150,50, the kit at 400, a service at
// 80; payment form 1202 with 2.5 % surcharge and three due dates 30 days
// apart) becomes in each kind. Worked out by hand:
//   paint: 301.00 + surcharge r(7.525) = 7.52 (tie, even); taxes on 308.52:
//          IPI 5 % 15.43, ICMS 18 % 55.53, ICMS-ST 10 % 30.85, PIS 5.09, COFINS 23.45
//   kit:   400 + 10.00 surcharge; no taxes of its own; components on 70 % / 30 % of 410:
//          sink 287: IPI 28.70, ICMS 34.44, PIS r(4.7355) 4.74, COFINS 21.81
//          tap  123: IPI 12.30, ICMS 22.14, ICMS-ST 6.15, PIS 2.03, COFINS 9.35
//   service: 80 + 2.00 surcharge, ISS 5 % of 82 = 4.10
//   net (quotation, budget) 718.52 + 80 + 2 + 37.00 + 56.43 = 893.95
//   net (counter sale, no services) 718.52 + 37.00 + 56.43 = 811.95
//   the service-control quotation keeps the device's total (1234.50) and no net.
struct KindCase {
  const char* kind;
  const char* name;
  const char* table;
  const char* key;
  const char* date_column;
  const char* pieces;
  const char* services;  // nullptr: the kind has none
  const char* component_kind;
  std::int64_t first_code;
  const char* net;  // VL_TOTAL_LIQUIDO in text form, "" for NULL
  std::vector<std::string> due_dates;
};

const KindCase kKinds[] = {
    {"C",
     "Cotação",
     "COTACAO",
     "CD_COTACAO",
     "DT_COTACAO",
     "PECAS_COTACAO",
     "SERVICOS_COTACAO",
     "COT",
     710001,
     "893,95",
     {"1|30|297,98", "2|60|297,98", "3|90|297,99"}},
    {"V",
     "Venda Balcão",
     "VENDAS_BALCAO",
     "NR_VENDA",
     "DT_VENDA",
     "ITENS_VENDA_BALCAO",
     nullptr,
     "VB",
     720001,
     "811,95",
     {"1|30|270,65", "2|60|270,65", "3|90|270,65"}},
    {"S",
     "Ctrl. Serviço",
     "COTACAO_NEW",
     "CD_COTACAO",
     "DT_COTACAO",
     "PECAS_COTACAO_NEW",
     "SERVICOS_COTACAO_NEW",
     "CSN",
     730001,
     "",
     {"1|30|411,5", "2|60|411,5", "3|90|411,5"}},
    {"O",
     "Orçamento",
     "ORCAMENTO",
     "CD_ORCAMENTO",
     "DT_ORCAMENTO",
     "PECAS_ORCAMENTO",
     "SERVICOS_ORCAMENTO",
     "ORC",
     740001,
     "893,95",
     {"1|30|297,98", "2|60|297,98", "3|90|297,99"}},
};

TEST_F(SincronizarPedidoHttp, EachKindIsWrittenWithItemsServicesTaxesTotalsAndDueDates) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.kind);
    const Reply reply = upload(list_of(standard_order(k.kind)));
    ASSERT_TRUE(reply.result);
    ASSERT_GE(reply.code, k.first_code);
    const std::string code = std::to_string(reply.code);
    const std::string where = std::string(" WHERE ") + k.key + " = " + code;

    EXPECT_EQ(
        rows_.lines(
            std::string("SELECT ID, CD_CLIENTE, OBSERVACAO, AO_TIPO, CD_OPERADOR, CD_ESTOQUE, "
                        "CD_FORMA_PAGTO, CD_TIPO_PAGTO, DINAMICO_NOME_CLIENTE, DINAMICO1, "
                        "NVL(DINAMICO2, '<nulo>'), NR_DOCUMENTO_FINANCEIRO, AOENCERRAMENTO, "
                        "VL_TOTAL_LIQUIDO FROM ") +
            k.table + where),
        std::vector<std::string>{
            "1|12001|" + std::string(k.name) +
            " realizada pelo VORN Mobile - entregar pela manhã|R|1201|1201|1202|1|"
            "Cliente do balcão|campo 1|<nulo>|FIN-77|N|" +
            k.net});
    EXPECT_EQ(
        rows_.lines(std::string("SELECT CD_SEQUENCIA, CD_PRODUTO, ") +
                    (k.kind == std::string("V") ? "QTD_PRODUTO" : "QUANTIDADE") +
                    ", VL_UNITARIO, VL_ACRESCIMO, VL_IPI, VL_ICMS, VL_ICMS_SUB, VL_PIS, VL_COFINS, "
                    "NVL(CD_CONTRATO, -1), ITEM_REJEITADO FROM " +
                    k.pieces + where + " ORDER BY CD_SEQUENCIA"),
        (std::vector<std::string>{"1|12102|2|150,5|7,52|15,43|55,53|30,85|5,09|23,45|-1|N",
                                  "2|12105|1|400|10|0|0|0|0|0|-1|N"}));
    EXPECT_EQ(
        rows_.lines(
            std::string("SELECT I.CD_PRODUTO, I.TIPO_VENDA, I.QTD_TOTAL, I.VL_IPI, I.VL_ICMS, "
                        "I.VL_ICMS_SUB, I.VL_PIS, I.VL_COFINS FROM ITENS_VENDA_COMPOSTO I JOIN ") +
            k.pieces + " PC ON PC.NREG = I.NREG_PECAS WHERE PC." + k.key + " = " + code +
            " ORDER BY I.CD_PRODUTO"),
        (std::vector<std::string>{
            "12103|" + std::string(k.component_kind) + "|1|28,7|34,44|0|4,74|21,81",
            "12104|" + std::string(k.component_kind) + "|1|12,3|22,14|6,15|2,03|9,35"}));
    if (k.services != nullptr) {
      EXPECT_EQ(
          rows_.lines(
              std::string("SELECT CD_SERVICO, QUANTIDADE, VL_TOTAL, VL_ACRESCIMO, VL_ISS FROM ") +
              k.services + where),
          std::vector<std::string>{"12201|1|80|2|4,1"});
    }
    EXPECT_EQ(rows_.lines(std::string("SELECT V.PARCELA, DATEDIFF(V.DT_VENCIMENTO, DATE(C.") +
                              k.date_column + ")), V.VALOR FROM VENCIMENTO_PEDIDO V JOIN " +
                              k.table + " C ON C." + k.key +
                              " = V.CODIGO WHERE V.TIPO_PEDIDO = ? AND V.CODIGO = " + code +
                              " ORDER BY V.PARCELA",
                          {k.kind}),
              k.due_dates);
    EXPECT_TRUE(logged(std::string(k.name) + ": " + code + " gerada com sucesso !"));
  }
}

// The body file the README's demo sends.
TEST_F(SincronizarPedidoHttp, ReadmeDemoOrderIsAccepted) {
  std::ifstream file(DEMO_ORDER_FILE);
  ASSERT_TRUE(file) << DEMO_ORDER_FILE;
  std::stringstream body;
  body << file.rdbuf();
  const Reply reply = upload_text(body.str());
  ASSERT_TRUE(reply.result);
  EXPECT_EQ(rows_.value("SELECT VL_TOTAL_LIQUIDO FROM COTACAO WHERE CD_COTACAO = ?",
                        {std::to_string(reply.code)}),
            "893,95");
}

// Uploads that must leave nothing behind and answer False with code 0.
TEST_F(SincronizarPedidoHttp, FailedUploadsWriteNothingAndAnswerFalse) {
  struct Case {
    const char* what;
    std::function<transfer::TListaPedido()> make;
    std::string line;  // a line the failure logs
  };
  const Case cases[] = {
      {"header refused by the ERP",
       [] {
         auto pedido = standard_order("C");
         pedido->FCd_Cliente = sales_test::kMissingCustomer;
         return list_of(std::move(pedido));
       },
       "Erro ao gerar Cotação: Cliente não cadastrado: 12099"},
      {"item failing after a good header",
       [] {
         auto pedido = standard_order("O");
         pedido->FItensPedido.push_back(item("12101", "999999999999", "1"));  // beyond NUMBER(15,4)
         return list_of(std::move(pedido));
       },
       "Gerando Orçamento: "},
      {"first of two documents refused",
       [] {
         std::vector<std::unique_ptr<transfer::TPedido>> pedidos;
         pedidos.push_back(order("V", sales_test::kMissingCustomer));
         pedidos.push_back(standard_order("V"));
         return list_of(std::move(pedidos));
       },
       "Erro ao gerar Venda Balcão: Cliente não cadastrado: 12099"},
      {"second of two documents refused",
       [] {
         std::vector<std::unique_ptr<transfer::TPedido>> pedidos;
         pedidos.push_back(standard_order("C"));
         pedidos.push_back(order("S", sales_test::kMissingCustomer));
         return list_of(std::move(pedidos));
       },
       "Erro ao gerar Ctrl. Serviço: Cliente não cadastrado: 12099"},
      {"bad decimal in an item",
       [] {
         auto pedido = standard_order("C");
         pedido->FItensPedido.at(1)->FQtd_Produto = "1.234,5";
         return list_of(std::move(pedido));
       },
       "Erro: "},
      {"bad decimal in the total",
       [] {
         auto pedido = standard_order("C");
         pedido->FVl_Total = "12,34,5";
         return list_of(std::move(pedido));
       },
       "Erro: Valor inválido para número decimal: '12,34,5'"},
      {"unknown kind", [] { return list_of(standard_order("X")); },
       "Erro: Tipo de pedido desconhecido: 'X'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = rows_.all_counts();
    const Reply reply = upload(c.make());
    EXPECT_FALSE(reply.result);
    EXPECT_EQ(reply.code, 0);
    EXPECT_EQ(rows_.all_counts(), before);
    const std::vector<std::string> lines = server_.log().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.rfind(c.line, 0) == 0; }))
        << c.line << "\n"
        << testing::PrintToString(lines);
    EXPECT_EQ(lines.back(), "----------------------------");
  }
}

// A new document sent again (the reply was lost, so the device never learned
// the code) is created a second time: nothing in the order says it is the
// same one. This test pins today's behaviour so that a change is deliberate.
TEST_F(SincronizarPedidoHttp, ResentNewDocumentCreatesASecondDocument) {
  const Reply first = upload(list_of(standard_order("C")));
  const Reply second = upload(list_of(standard_order("C")));
  ASSERT_TRUE(first.result);
  ASSERT_TRUE(second.result);
  EXPECT_NE(first.code, second.code);
  EXPECT_EQ(rows_.count("COTACAO WHERE CD_COTACAO IN (?, ?)",
                        {std::to_string(first.code), std::to_string(second.code)}),
            2);
}

TEST_F(SincronizarPedidoHttp, WrongRootClassIsAnErrorReplyAndNullIsFalse) {
  auto pedido = standard_order("C");
  const HttpResponse aborted =
      server_.request("POST", kUpload, transfer::to_json_text(pedido.get()));
  EXPECT_EQ(aborted.status, 500u);
  EXPECT_EQ(aborted.body, R"({"error":"Operation aborted"})");
  const Reply null_list = upload_text("null");
  EXPECT_FALSE(null_list.result);
  EXPECT_EQ(null_list.code, 0);
  EXPECT_TRUE(logged("Lista Pedido não associada!"));
}

}  // namespace
