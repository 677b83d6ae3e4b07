// The order upload's statements as Oracle receives them (and the stand-in's
// date arithmetic); device values stay inside quotes.

#include <gtest/gtest.h>

#include "db/dialect.h"
#include "services/sales/atualiza_valores_tabelas.h"
#include "services/sales/document_kind.h"
#include "services/sales/order_statements.h"

namespace {

using namespace services::sales;

// The lookup's result is dereferenced without a check, so each test passes only codes the kind
// table holds; here those are C, S, V and O.
const DocumentKind& kind(const char* code) { return *find_document_kind(code); }

TEST(OrderStatements, CompanyOfTheOperatorsWarehouse) {
  // The operator enters as one quoted literal. An empty value becomes NULL, and a comparison with
  // NULL matches no row in SQL. Each single quote inside the value is doubled, so '1'' OR
  // ''1''=''1' stays a single string.
  EXPECT_EQ(company_statement("1201"),
            "SELECT E.ID FROM ESTOQUE E, OPERADOR O WHERE E.CD_ESTOQUE = O.CD_ESTOQUE AND O.CD_OPERADOR = '1201'");
  EXPECT_EQ(company_statement(""),
            "SELECT E.ID FROM ESTOQUE E, OPERADOR O WHERE E.CD_ESTOQUE = O.CD_ESTOQUE AND O.CD_OPERADOR = NULL");
  EXPECT_EQ(company_statement("1' OR '1'='1"),
            "SELECT E.ID FROM ESTOQUE E, OPERADOR O WHERE E.CD_ESTOQUE = O.CD_ESTOQUE AND O.CD_OPERADOR = "
            "'1'' OR ''1''=''1'");
}

TEST(OrderStatements, PaymentUpdateOfEachKind) {
  // Each kind code picks its own header table and key column. S writes to COTACAO_NEW while C
  // writes to COTACAO, both keyed by CD_COTACAO. The numeric code is written quoted.
  const std::pair<const char*, const char*> cases[] = {
      {"C", " UPDATE COTACAO SET CD_FORMA_PAGTO = '2' ,CD_TIPO_PAGTO = '1' WHERE CD_COTACAO = '710001'"},
      {"S", " UPDATE COTACAO_NEW SET CD_FORMA_PAGTO = '2' ,CD_TIPO_PAGTO = '1' WHERE CD_COTACAO = '710001'"},
      {"V", " UPDATE VENDAS_BALCAO SET CD_FORMA_PAGTO = '2' ,CD_TIPO_PAGTO = '1' WHERE NR_VENDA = '710001'"},
      {"O", " UPDATE ORCAMENTO SET CD_FORMA_PAGTO = '2' ,CD_TIPO_PAGTO = '1' WHERE CD_ORCAMENTO = '710001'"},
  };
  for (const auto& [code, statement] : cases) EXPECT_EQ(payment_update_statement(kind(code), "2", "1", 710001), statement);
  // The empty payment form becomes NULL and the quote in the payment type is doubled, following
  // the same rules as the company statement.
  EXPECT_EQ(payment_update_statement(kind("C"), "", "x'y", 5),
            " UPDATE COTACAO SET CD_FORMA_PAGTO = NULL ,CD_TIPO_PAGTO = 'x''y' WHERE CD_COTACAO = '5'");
}

TEST(OrderStatements, QuotationBecomingAnOrder) {
  // The arguments are payment form, payment type and quotation code. The status comes from a
  // database parameter function instead of a fixed code, and the empty payment type is written as
  // NULL.
  EXPECT_EQ(status_update_statement("1202", "", 710001),
            "UPDATE COTACAO SET CD_STATUS = F_VERIFICA_PARAMETRO('CD_STATUS_COTACAO_MOBILE') ,CD_FORMA_PAGTO = "
            "'1202' ,CD_TIPO_PAGTO = NULL WHERE CD_COTACAO = '710001'");
}

// The first due date is today plus the payment form's ENTRADA days, formatted as DD/MM/RRRR.
// Oracle adds the number to SYSDATE directly, while the other dialect needs INTERVAL (F.ENTRADA)
// DAY.
TEST(OrderStatements, DueDateSourceInEachDialect) {
  EXPECT_EQ(due_date_statement(db::Dialect(db::Dialect::Kind::Oracle), kind("V"), 720001),
            "SELECT C.CD_FORMA_PAGTO, C.CD_TIPO_PAGTO, F.ENTRADA, C.CD_TRANSPORTADORA, C.VL_FRETE, "
            "TO_CHAR(SYSDATE + F.ENTRADA, 'DD/MM/RRRR') DT_ENTRADA FROM VENDAS_BALCAO C INNER JOIN "
            "FORMAS_DE_PAGAMENTO F ON C.CD_FORMA_PAGTO = F.CD_FORMA_PAGTO WHERE C.NR_VENDA = '720001'");
  EXPECT_EQ(due_date_statement(db::Dialect(db::Dialect::Kind::StandIn), kind("O"), 740001),
            "SELECT C.CD_FORMA_PAGTO, C.CD_TIPO_PAGTO, F.ENTRADA, C.CD_TRANSPORTADORA, C.VL_FRETE, "
            "TO_CHAR((SYSDATE + INTERVAL (F.ENTRADA) DAY), 'DD/MM/RRRR') DT_ENTRADA FROM ORCAMENTO C INNER JOIN "
            "FORMAS_DE_PAGAMENTO F ON C.CD_FORMA_PAGTO = F.CD_FORMA_PAGTO WHERE C.CD_ORCAMENTO = '740001'");
}

TEST(RecalculationStatements, HeaderAndServicesOfEachKind) {
  // Only the quotation header also reads TIPO_COLETA_REC, and only the budget header reads
  // CD_SEQUENCIA. The code is inlined as a quoted literal here, whereas the service and product
  // statements leave a ? to be bound.
  EXPECT_EQ(header_totals_statement("C", 12901),
            "SELECT VL_FRETE, DESCONTO, TIPO_COLETA_REC FROM COTACAO WHERE CD_COTACAO = '12901'");
  EXPECT_EQ(header_totals_statement("V", 12902),
            "SELECT VL_FRETE, DESCONTO FROM VENDAS_BALCAO WHERE NR_VENDA = '12902'");
  EXPECT_EQ(header_totals_statement("O", 12903),
            "SELECT VL_FRETE, DESCONTO, CD_SEQUENCIA FROM ORCAMENTO WHERE CD_ORCAMENTO = '12903'");
  // Quotation services skip rejected lines and budget services have no such filter. Counter sales
  // get an empty services text.
  EXPECT_EQ(service_totals_statement("C"),
            "SELECT SUM(SC.VL_TOTAL - SC.VL_DESCONTO) SERVICOS, SUM(ROUND(NVL(SC.VL_ACRESCIMO,0),2)) VL_ACRESCIMO"
            " FROM SERVICOS_COTACAO SC WHERE SC.CD_COTACAO = ? AND SC.ITEM_REJEITADO = 'N'");
  EXPECT_EQ(service_totals_statement("O"),
            "SELECT SUM(SC.VL_TOTAL - SC.VL_DESCONTO) SERVICOS, SUM(ROUND(NVL(SC.VL_ACRESCIMO,0),2)) VL_ACRESCIMO"
            " FROM SERVICOS_ORCAMENTO SC WHERE SC.CD_ORCAMENTO = ?");
  EXPECT_EQ(service_totals_statement("V"), "");
  // S, an unknown code and the empty code all get empty header and piece statements, so an empty
  // text means the kind has no statement.
  for (const char* other : {"S", "X", ""}) {
    EXPECT_EQ(header_totals_statement(other, 1), "") << other;
    EXPECT_EQ(product_totals_statement(other), "") << other;
  }
}

// The piece totals look components up under each kind's own code, and only
// quotations and budgets skip rejected pieces.
TEST(RecalculationStatements, PieceTotalsFilterByKind) {
  // Each kind's piece totals read its own item table and look components up under its own
  // TIPO_VENDA code: COT, VB or ORC.
  const std::string quotation = product_totals_statement("C");
  const std::string counter = product_totals_statement("V");
  const std::string budget = product_totals_statement("O");
  EXPECT_NE(quotation.find("FROM PECAS_COTACAO PC, PRODUTO PT WHERE PT.CD_PRODUTO = PC.CD_PRODUTO AND "
                           "PC.CD_COTACAO = ? AND PC.ITEM_REJEITADO = 'N'"),
            std::string::npos);
  EXPECT_NE(quotation.find("I.TIPO_VENDA = 'COT'"), std::string::npos);
  EXPECT_NE(counter.find("FROM ITENS_VENDA_BALCAO PC, PRODUTO PT WHERE PT.CD_PRODUTO = PC.CD_PRODUTO AND "
                         "PC.NR_VENDA = ?) P"),
            std::string::npos);
  EXPECT_NE(counter.find("I.TIPO_VENDA = 'VB'"), std::string::npos);
  // Counter-sale pieces take their quantity from PC.QTD_PRODUTO.
  EXPECT_NE(counter.find("PC.QTD_PRODUTO"), std::string::npos);
  EXPECT_NE(budget.find("PC.CD_ORCAMENTO = ? AND PC.ITEM_REJEITADO = 'N'"), std::string::npos);
  EXPECT_NE(budget.find("I.TIPO_VENDA = 'ORC'"), std::string::npos);
  // The budget must not pick up the quotation's 'COT' code.
  EXPECT_EQ(budget.find("'COT'"), std::string::npos);
  // Counter sales add each piece's rounded value unrounded; the others round the sum.
  EXPECT_EQ(counter.rfind("SELECT SUM(P.ACRES) PECAS_ACRES", 0), 0u);
  // rfind starting at position 0 works as a prefix test: it returns 0 only when the text begins
  // with the fragment.
  EXPECT_EQ(quotation.rfind("SELECT PCK_UTILITARIOS.F_ROUND_ABNT(SUM(P.ACRES), 2, 'S') PECAS_ACRES", 0), 0u);
}

}  // namespace
