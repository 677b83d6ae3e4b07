// SincronizarPedido step by step on one session module: the log lines, the
// documents sent again with their ERP code, items and services the ERP
// refuses, and what the header procedure receives.

#include <gtest/gtest.h>

#include <algorithm>

#include "order_fixture.h"
#include "remote/operation_aborted.h"
#include "services/sales/sales_methods.h"
#include "support/fake_call_context.h"
#include "support/seeded_rows.h"

namespace {

using sales_test::item;
using sales_test::list_of;
using sales_test::order;
using sales_test::service;
using sales_test::standard_order;
using services::sales::SincronizarPedido;

// The separator line the method logs as its last line; tests compare it with the final log line,
// including after an upload that returned false.
const std::string kDashes = "----------------------------";

// Every upload in a test goes through the same context and so the same connection, which lets a
// later upload resend a document an earlier one created.
class SincronizarPedidoTest : public testing::Test {
 protected:
  // Clearing the log and setting code_ to -1 first means lines() holds only this call's lines.
  // code_ then shows what the method itself wrote to its out parameter: failed uploads are
  // expected to leave 0 there.
  bool upload(const transfer::TListaPedido& lista) {
    context_.clear_lines();
    code_ = -1;
    return SincronizarPedido(context_, transfer::to_json(&lista), code_);
  }
  // Wraps one order in a one-element list, the shape SincronizarPedido expects.
  bool upload(std::unique_ptr<transfer::TPedido> pedido) {
    return upload(list_of(std::move(pedido)));
  }

  // Creates a document of the given kind from the standard order and returns its code, ready to be
  // set as FCodigo_Gestao on a resend. EXPECT rather than ASSERT lets the helper still return,
  // with code_ as the method left it.
  std::int64_t new_document(const std::string& kind) {
    EXPECT_TRUE(upload(standard_order(kind)));
    return code_;
  }

  // Matches a whole log line exactly, not a prefix.
  bool logged(const std::string& line) const {
    const auto& lines = context_.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  test_support::FakeCallContext context_;
  sales_test::OrderRows rows_;
  // Out parameter of SincronizarPedido, reset to -1 before each call by upload().
  std::int64_t code_ = -1;
};

// A new document logs exactly these five lines, with its code both in the "Gerando" line and in
// the success line.
TEST_F(SincronizarPedidoTest, NewQuotationLogsEveryStepAndCommits) {
  ASSERT_TRUE(upload(standard_order("C")));
  const std::string code = std::to_string(code_);
  EXPECT_EQ(context_.lines(),
            (std::vector<std::string>{
                "Criando variáveis para receber pedido do mobile...", "Gerando Cotação: " + code,
                "Cotação: " + code + " gerada com sucesso !", "Processo Finalizado.", kDashes}));
}

// What the header procedure receives from the device's fields.
TEST_F(SincronizarPedidoTest, HeaderGetsObservationTotalAndStatusFromTheDevice) {
  // expected is the three selected columns joined with "|", as rows_.lines() returns them.
  struct Case {
    const char* observation;
    const char* total;
    const char* status;
    std::string expected;  // OBSERVACAO|VL_TOTAL_PECAS|AO_TIPO
  };
  // Worked cases: an empty observation adds no " - " suffix. The total "1234.5" with a dot is
  // stored as 1234,5. An empty total becomes 0. Status "E" is stored as M, while "A" and an empty
  // status are stored as R.
  const Case cases[] = {
      {"", "1234.5", "A", "Ctrl. Serviço realizada pelo VORN Mobile|1234,5|R"},
      {"urgente", "", "E", "Ctrl. Serviço realizada pelo VORN Mobile - urgente|0|M"},
      {"x", "99,9", "", "Ctrl. Serviço realizada pelo VORN Mobile - x|99,9|R"},
  };
  // Each case is a separate "S" document built with order(), so only the three fields set here
  // vary; kind S writes its header to COTACAO_NEW.
  for (const Case& c : cases) {
    auto pedido = order("S");
    pedido->FObservacao = c.observation;
    pedido->FVl_Total = c.total;
    pedido->FStatus = c.status;
    ASSERT_TRUE(upload(std::move(pedido)));
    EXPECT_EQ(
        rows_.lines(
            "SELECT OBSERVACAO, VL_TOTAL_PECAS, AO_TIPO FROM COTACAO_NEW WHERE CD_COTACAO = ?",
            {std::to_string(code_)}),
        std::vector<std::string>{c.expected});
  }
}

// An item or service the ERP refuses with a text is logged and left out; the
// rest of the document is written and committed.
TEST_F(SincronizarPedidoTest, RefusedItemsAreLoggedAndTheDocumentIsStillWritten) {
  auto pedido = standard_order("C");
  // The unknown product 12199 is placed between the two standard items, so the refusal happens in
  // the middle of the item loop rather than at its end.
  pedido->FItensPedido.insert(pedido->FItensPedido.begin() + 1, item("12199", "1", "10"));
  pedido->FItensPedidoServico.push_back(service("12299", "1", "10"));
  ASSERT_TRUE(upload(std::move(pedido)));
  EXPECT_TRUE(logged("Erro ao inserir produto : 12199 - Produto não cadastrado"));
  EXPECT_TRUE(logged("Erro ao inserir serviço : 12299 - Serviço não cadastrado"));
  const std::string code = std::to_string(code_);
  // Only the two known products remain, and the refused one takes no sequence slot between them.
  EXPECT_EQ(
      rows_.lines("SELECT CD_PRODUTO FROM PECAS_COTACAO WHERE CD_COTACAO = ? ORDER BY CD_SEQUENCIA",
                  {code}),
      (std::vector<std::string>{"12102", "12105"}));
  EXPECT_EQ(rows_.count("SERVICOS_COTACAO WHERE CD_COTACAO = ?", {code}), 1);
  // The net equals the standard order's 893,95, so the refused item and service add nothing to the
  // totals.
  EXPECT_EQ(rows_.value("SELECT VL_TOTAL_LIQUIDO FROM COTACAO WHERE CD_COTACAO = ?", {code}),
            "893,95");
}

// Contract "0" means none: no value reaches the ERP. Tier data and the
// contract type go through as sent.
TEST_F(SincronizarPedidoTest, ContractZeroIsNoContract) {
  auto pedido = order("O");
  // The first item keeps item()'s defaults and ends as a NULL contract, which NVL shows as -1,
  // with empty type and tier columns.
  pedido->FItensPedido.push_back(item("12101", "10", "0,85"));
  pedido->FItensPedido.push_back(item("12101", "20", "0,80"));
  // The second item carries contract 55, type F and tier 3 at 0,78, all stored unchanged.
  pedido->FItensPedido[1]->FCd_Contrato = "55";
  pedido->FItensPedido[1]->FTp_Contrato = "F";
  pedido->FItensPedido[1]->FNreg_Escalonado = "3";
  pedido->FItensPedido[1]->FVl_Unitario_Escalonado = "0,78";
  pedido->FItensPedidoServico.push_back(service("12202", "1", "50"));
  pedido->FItensPedidoServico[0]->FCd_Contrato = "56";
  pedido->FItensPedidoServico[0]->FTp_Contrato = "G";
  ASSERT_TRUE(upload(std::move(pedido)));
  const std::string code = std::to_string(code_);
  EXPECT_EQ(rows_.lines(
                "SELECT NVL(CD_CONTRATO, -1), TP_CONTRATO, NREG_ESCALONADO, VL_UNITARIO_ESCALONADO "
                "FROM PECAS_ORCAMENTO WHERE CD_ORCAMENTO = ? ORDER BY CD_SEQUENCIA",
                {code}),
            (std::vector<std::string>{"-1|||", "55|F|3|0,78"}));
  // A service's contract and type are stored as sent too.
  EXPECT_EQ(
      rows_.lines("SELECT CD_CONTRATO, TP_CONTRATO FROM SERVICOS_ORCAMENTO WHERE CD_ORCAMENTO = ?",
                  {code}),
      std::vector<std::string>{"56|G"});
}

// A quotation sent again with FStatus "E" becomes an order: status and payment
// terms updated, a notice to the mobile users, its items rewritten, its due
// dates rebuilt and, with FEncerrarPedido "S", closed.
TEST_F(SincronizarPedidoTest, ExistingQuotationBecomesAnOrderAndIsClosed) {
  // The order sent again is built with order() and carries only one item, so the checks below show
  // what the resend replaces.
  const std::string code = std::to_string(new_document("C"));
  auto pedido = order("C");
  pedido->FCodigo_Gestao = code;
  pedido->FStatus = "E";
  pedido->FEncerrarPedido = "S";
  pedido->FCd_Forma_Pagto = "1201";
  pedido->FCd_Tipo_Pagto = "2";
  pedido->FItensPedido.push_back(item("12101", "100", "0,85"));
  ASSERT_TRUE(upload(std::move(pedido)));
  // A resend returns the existing code instead of a new one.
  EXPECT_EQ(code_, std::stoll(code));
  // The success line still says "gerada" on an update. An extra status line appears because
  // FStatus is "E".
  EXPECT_EQ(context_.lines(),
            (std::vector<std::string>{
                "Criando variáveis para receber pedido do mobile...",
                "Atualizando Cotação: " + code, "Atualizando status da cotação: " + code,
                "Cotação: " + code + " gerada com sucesso !", "Processo Finalizado.", kDashes}));
  // Status 3, the new payment form and type, closed because FEncerrarPedido is "S". The net 85 is
  // 100 × 0,85, with nothing added under form 1201.
  EXPECT_EQ(rows_.lines(
                "SELECT CD_STATUS, CD_FORMA_PAGTO, CD_TIPO_PAGTO, AOENCERRAMENTO, VL_TOTAL_LIQUIDO "
                "FROM COTACAO WHERE CD_COTACAO = ?",
                {code}),
            std::vector<std::string>{"3|1201|2|S|85"});
  // The item list is replaced: only the resent product remains, not the two from the first upload.
  EXPECT_EQ(rows_.lines("SELECT CD_PRODUTO FROM PECAS_COTACAO WHERE CD_COTACAO = ?", {code}),
            std::vector<std::string>{"12101"});
  // The first upload's service is gone because the resend sent none.
  EXPECT_EQ(rows_.count("SERVICOS_COTACAO WHERE CD_COTACAO = ?", {code}), 0);
  // No composite row tagged COT is left pointing at a deleted item row, so the kit's components
  // were removed along with its item.
  EXPECT_EQ(rows_.count("ITENS_VENDA_COMPOSTO I WHERE I.TIPO_VENDA = 'COT' AND NOT EXISTS "
                        "(SELECT 1 FROM PECAS_COTACAO P WHERE P.NREG = I.NREG_PECAS)"),
            0);
  // The due dates are rebuilt: the first upload's three become a single instalment of 85.
  EXPECT_EQ(
      rows_.lines(
          "SELECT PARCELA, VALOR FROM VENCIMENTO_PEDIDO WHERE TIPO_PEDIDO = 'C' AND CODIGO = ?",
          {code}),
      std::vector<std::string>{"1|85"});
  // The notice goes from operator 1201 to operator 3, type C, for customer 12001.
  EXPECT_EQ(
      rows_.lines("SELECT CD_OPERADOR_ORIGEM, CD_OPERADOR_DESTINO, MENSAGEM, TIPO, CD_CLIENTE "
                  "FROM MENSAGEM_AVISO_MOBILE WHERE CODIGO = ?",
                  {code}),
      std::vector<std::string>{"1201|3|A PROPOSTA número " + code +
                               " se tornou um PEDIDO e foi enviado via VORN Mobile|C|12001"});
}

// Sent again without "E", only the payment terms change, nobody is told, and
// the close request is not honoured.
TEST_F(SincronizarPedidoTest, ExistingQuotationWithoutStatusEOnlyChangesItsPaymentTerms) {
  // This is the standard order resent with the existing code but without status "E".
  const std::string code = std::to_string(new_document("C"));
  auto pedido = standard_order("C");
  pedido->FCodigo_Gestao = code;
  pedido->FEncerrarPedido = "S";
  pedido->FCd_Forma_Pagto = "1201";
  ASSERT_TRUE(upload(std::move(pedido)));
  // Only the payment-terms step is logged for this resend.
  EXPECT_TRUE(logged("Atualizando forma e tipo de pagamento da cotação: " + code));
  // The status stays 1 and the form becomes 1201. AOENCERRAMENTO stays N even though closing was
  // requested.
  EXPECT_EQ(
      rows_.lines(
          "SELECT CD_STATUS, CD_FORMA_PAGTO, AOENCERRAMENTO FROM COTACAO WHERE CD_COTACAO = ?",
          {code}),
      std::vector<std::string>{"1|1201|N"});
  EXPECT_EQ(rows_.count("MENSAGEM_AVISO_MOBILE WHERE CODIGO = ?", {code}), 0);
  // The quotation still has two item rows after the resend.
  EXPECT_EQ(rows_.count("PECAS_COTACAO WHERE CD_COTACAO = ?", {code}), 2);
}

// A counter sale sent again with "E": no header statement, no notice, its
// items rewritten under its one tax tag, closed.
TEST_F(SincronizarPedidoTest, ExistingCounterSaleWithStatusEIsRewrittenAndClosed) {
  const std::string code = std::to_string(new_document("V"));
  auto pedido = order("V");
  pedido->FCodigo_Gestao = code;
  pedido->FStatus = "E";
  pedido->FEncerrarPedido = "S";
  pedido->FCd_Forma_Pagto = "1201";
  pedido->FItensPedido.push_back(item("12102", "1", "100"));
  ASSERT_TRUE(upload(std::move(pedido)));
  // For kind V there is no status-update line between the update line and the success line.
  EXPECT_EQ(context_.lines().at(1), "Atualizando Venda Balcão: " + code);
  EXPECT_EQ(context_.lines().at(2), "Venda Balcão: " + code + " gerada com sucesso !");
  // The form stays 1202 although 1201 was sent, because a counter sale's header is not rewritten.
  // It is still closed.
  EXPECT_EQ(
      rows_.lines("SELECT CD_FORMA_PAGTO, AOENCERRAMENTO FROM VENDAS_BALCAO WHERE NR_VENDA = ?",
                  {code}),
      std::vector<std::string>{"1202|S"});
  // 100 + 2.5 % surcharge (the document keeps form 1202): 102.50; IPI 5 % is
  // 5.125, an exact half that ABNT rounds to the even 5.12; ICMS-ST 10.25.
  EXPECT_EQ(
      rows_.lines("SELECT CD_PRODUTO, VL_ACRESCIMO, VL_IPI, VL_ICMS_SUB FROM ITENS_VENDA_BALCAO "
                  "WHERE NR_VENDA = ?",
                  {code}),
      std::vector<std::string>{"12102|2,5|5,12|10,25"});
  // No notice is sent for a counter sale.
  EXPECT_EQ(rows_.count("MENSAGEM_AVISO_MOBILE WHERE CODIGO = ?", {code}), 0);
}

TEST_F(SincronizarPedidoTest, ExistingCodeTheErpDoesNotKnowRollsBack) {
  auto pedido = standard_order("O");
  pedido->FCodigo_Gestao = "12998";
  // Code 12998 is well formed but matches no document, so the upload fails and everything is
  // rolled back.
  EXPECT_FALSE(upload(std::move(pedido)));
  EXPECT_EQ(code_, 0);
  EXPECT_EQ(context_.lines().back(), kDashes);
  // Each of these is refused as invalid: a non-digit character, a negative value, and 20 digits,
  // which is beyond the signed 64-bit range.
  for (const char* code : {"12x", "-5", "99999999999999999999"}) {
    auto bad = standard_order("O");
    bad->FCodigo_Gestao = code;
    EXPECT_FALSE(upload(std::move(bad))) << code;
    EXPECT_TRUE(logged(std::string("Erro: Código de documento inválido: '") + code + "'")) << code;
  }
}

// Codes are 64-bit from the device to the reply: a quotation numbered beyond
// 32 bits keeps its number.
TEST_F(SincronizarPedidoTest, CodesBeyondThirtyTwoBitsTravelWhole) {
  // 5000000001 is larger than 2^32 (4294967296), so any 32-bit step on the way would change it.
  const std::string code = "5000000001";
  // The first list inserts the quotation header. The second deletes the composite rows, items,
  // services and due dates before the header they refer to.
  test_support::SeededRows quotation(
      {"INSERT INTO COTACAO (CD_COTACAO, ID, CD_CLIENTE, CD_FORMA_PAGTO, CD_TIPO_PAGTO, VL_FRETE) "
       "VALUES (5000000001, 1, 12001, 1202, 1, 0)"},
      {"DELETE FROM ITENS_VENDA_COMPOSTO WHERE NREG_PECAS IN "
       "(SELECT NREG FROM PECAS_COTACAO WHERE CD_COTACAO = 5000000001)",
       "DELETE FROM PECAS_COTACAO WHERE CD_COTACAO = 5000000001",
       "DELETE FROM SERVICOS_COTACAO WHERE CD_COTACAO = 5000000001",
       "DELETE FROM VENCIMENTO_PEDIDO WHERE TIPO_PEDIDO = 'C' AND CODIGO = 5000000001",
       "DELETE FROM COTACAO WHERE CD_COTACAO = 5000000001"});
  auto pedido = standard_order("C");
  pedido->FCodigo_Gestao = code;
  EXPECT_TRUE(upload(std::move(pedido)));
  EXPECT_EQ(code_, 5000000001LL);
  EXPECT_TRUE(logged("Cotação: 5000000001 gerada com sucesso !"));
  // The update recomputes the same net as a new standard quotation.
  EXPECT_EQ(rows_.value("SELECT VL_TOTAL_LIQUIDO FROM COTACAO WHERE CD_COTACAO = ?", {code}),
            "893,95");
}

// Without a payment form the ERP knows, the due-date query finds no row:
// no due dates and no error.
TEST_F(SincronizarPedidoTest, DocumentWithoutKnownPaymentFormGetsNoDueDates) {
  auto pedido = standard_order("C");
  // An empty form is stored as NULL, which NVL shows as -1 below, and the upload still succeeds.
  pedido->FCd_Forma_Pagto = "";
  ASSERT_TRUE(upload(std::move(pedido)));
  EXPECT_EQ(rows_.count("VENCIMENTO_PEDIDO WHERE TIPO_PEDIDO = 'C' AND CODIGO = ?",
                        {std::to_string(code_)}),
            0);
  EXPECT_EQ(rows_.value("SELECT NVL(CD_FORMA_PAGTO, -1) FROM COTACAO WHERE CD_COTACAO = ?",
                        {std::to_string(code_)}),
            "-1");
}

// The code of the last document of a call is the one returned.
TEST_F(SincronizarPedidoTest, TwoGoodDocumentsAreCommittedTogether) {
  std::vector<std::unique_ptr<transfer::TPedido>> pedidos;
  pedidos.push_back(standard_order("C"));
  pedidos.push_back(standard_order("O"));
  // Both documents are written in one call.
  ASSERT_TRUE(upload(list_of(std::move(pedidos))));
  // Kind O codes start at 740001, so the returned code is the second document's and not the
  // quotation's.
  EXPECT_GE(code_, 740001);
  EXPECT_TRUE(logged("Orçamento: " + std::to_string(code_) + " gerada com sucesso !"));
  // One "Gerando" line per document shows that both were created new.
  EXPECT_EQ(std::count_if(context_.lines().begin(), context_.lines().end(),
                          [](const std::string& line) { return line.rfind("Gerando ", 0) == 0; }),
            2);
}

TEST_F(SincronizarPedidoTest, NullListIsFalseWithoutTransactionAndWrongJsonAborts) {
  code_ = -1;
  // A JSON null as the whole list returns false with code 0.
  EXPECT_FALSE(SincronizarPedido(context_, boost::json::value(nullptr), code_));
  EXPECT_EQ(code_, 0);
  // Only two lines are logged, with no "Processo Finalizado." and no dashes: the method returns
  // before any transaction starts.
  EXPECT_EQ(context_.lines(),
            (std::vector<std::string>{"Criando variáveis para receber pedido do mobile...",
                                      "Lista Pedido não associada!"}));
  context_.clear_lines();
  auto pedido = standard_order("C");
  // A single order where a list is expected throws OperationAborted instead of returning false.
  EXPECT_THROW(SincronizarPedido(context_, transfer::to_json(pedido.get()), code_),
               remote::OperationAborted);
  // Before throwing, the method logs exactly one line after the opening one, starting with
  // "SincronizarPedido - Erro:".
  ASSERT_EQ(context_.lines().size(), 2u);
  EXPECT_EQ(context_.lines()[1].rfind("SincronizarPedido - Erro:", 0), 0u) << context_.lines()[1];
}

}  // namespace
