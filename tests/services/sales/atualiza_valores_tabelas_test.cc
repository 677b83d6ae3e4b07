// The recalculation against totals worked out by hand from the demo documents
// 12901 (quotation), 12902 (counter sale) and 12903 (budget) of
// 942_sales_orders_demo.sql. Each test works inside a transaction that is
// rolled back, so the demo rows stay as they are.

#include <gtest/gtest.h>

#include "db/transaction.h"
#include "order_fixture.h"
#include "services/common/error_kinds.h"
#include "services/common/exact_decimal.h"
#include "services/sales/atualiza_valores_tabelas.h"

namespace {

using services::ExactDecimal;
using services::sales::AtualizaValoresTabelas;

class Recalculation : public testing::Test {
 protected:
  Recalculation() : transaction_(rows_.db()) {}

  // Column `column` of document `code` in `table`, in the plain form.
  std::string total(const std::string& table, const std::string& key, std::int64_t code,
                    const std::string& column) {
    const std::string text = rows_.value(
        "SELECT " + column + " FROM " + table + " WHERE " + key + " = ?", {std::to_string(code)});
    return text.empty() ? "NULL" : ExactDecimal::parse(text).plain_text();
  }

  sales_test::OrderRows rows_;
  db::Transaction transaction_;  // never committed
};

// Quotation 12901, piece by piece (r = ABNT rounding to cents):
//   paint   3 × 100.555 = 301.665 → r 301.66 (tie, 6 even);
//           + surcharge 7.54 = 309.205 → r 309.20 (tie); − 10 discount
//   bricks  1000 × 0.85 (VL_INFO_AGENCIAMENTO wins over 0.80) = 850.00
//   sink    1 × 2.675 → r 2.68 (tie, 7 odd goes up; a binary double would give 2.67)
//   kit     2 × 400 = 800.00, taxes from its two components
//   a rejected piece and a rejected service are left out.
// PECAS_ACRES 299.20 + 850 + 2.68 + 800 = 1951.88; PECAS_BRUTO 1954.34;
// ICMS-ST 30.17 + 12.00 = 42.17; POBR 1.00; RET_POBR 0.50; IPI 15.09 + 0.27 + 56 + 24 = 95.36;
// ICMS ZF 0.32 + 67.20 + 43.20 = 110.72; PIS ZF 14.03; services 120 − 20 = 100 with 3.00 surcharge;
// freight 50 collected by the customer: −50.
// Net: 1951.88 + 100 − 50 + 3 + 42.17 + 1 + 0.50 + 95.36 − 110.72 − 14.03 = 2019.16.
TEST_F(Recalculation, QuotationWithSurchargeDiscountAndComposedProduct) {
  AtualizaValoresTabelas(rows_.db(), "C", 12901);
  const std::pair<const char*, const char*> expected[] = {
      {"VL_TOTAL_LIQUIDO", "2019.16"},     {"VL_TOTAL_PECAS", "1954.34"},
      {"VL_TOTAL_DESCONTO", "15"},         {"VL_TOTAL_PRODUTO_ACRESCIMO", "7.54"},
      {"VL_TOTAL_SERVICO_ACRESCIMO", "3"}, {"VL_TOTAL_SERVICOS", "100"},
  };
  for (const auto& [column, value] : expected) {
    EXPECT_EQ(total("COTACAO", "CD_COTACAO", 12901, column), value) << column;
  }
}

// The freight sign rule of quotations: collected by the customer ("C") the
// freight is deducted, otherwise added, whatever sign it was stored with.
TEST_F(Recalculation, QuotationFreightFollowsTheCollectionType) {
  struct Case {
    const char* freight;
    const char* collection;
    const char* net;
  };
  const Case cases[] = {{"50", "C", "2019.16"},      {"-50", "C", "2019.16"},
                        {"50", "E", "2119.16"},      {"-50", "E", "2119.16"},
                        {"-50", nullptr, "2119.16"}, {"0", "C", "2069.16"}};
  for (const Case& c : cases) {
    rows_.db().execute(
        "UPDATE COTACAO SET VL_FRETE = ?, TIPO_COLETA_REC = ? WHERE CD_COTACAO = 12901",
        {c.freight, c.collection ? db::Value(c.collection) : db::Value()});
    AtualizaValoresTabelas(rows_.db(), "C", 12901);
    EXPECT_EQ(total("COTACAO", "CD_COTACAO", 12901, "VL_TOTAL_LIQUIDO"), c.net)
        << c.freight << " " << (c.collection ? c.collection : "NULL");
  }
}

// Counter sale 12902: each piece's list-price value rounded on its own:
//   paint r(r(100.555 × 2) − 4.00 + 5.03) = 202.14; kit 400 → 602.14;
//   gross at 110 (VL_INFO_AGENCIAMENTO) × 2 + 400 = 620; ICMS-ST 20.11 + 6 = 26.11;
//   IPI 10.06 + 28 + 12 = 50.06 (components filed as 'VB'); freight 15 as stored.
// Net 602.14 + 15 + 26.11 + 50.06 = 693.31; discount 1.50 + 4.00.
TEST_F(Recalculation, CounterSaleUsesListPricesAndItsOwnColumns) {
  AtualizaValoresTabelas(rows_.db(), "V", 12902);
  const std::pair<const char*, const char*> expected[] = {
      {"VL_TOTAL_LIQUIDO", "693.31"},         {"VL_TOTAL_PECAS", "620"},
      {"VL_TOTAL_DESCONTO", "5.5"},           {"VL_TOTAL_ACRESCIMO", "5.03"},
      {"VL_TOTAL_PRODUTO_ACRESCIMO", "NULL"}, {"VL_TOTAL_SERVICOS", "NULL"},
  };
  for (const auto& [column, value] : expected) {
    EXPECT_EQ(total("VENDAS_BALCAO", "NR_VENDA", 12902, column), value) << column;
  }
}

// Budget 12903: the kit r(400 + 1.25) − 2.50 = 398.75, its components (filed
// as 'ORC') ICMS-ST 6 and IPI 40; the service 90 − 5 = 85 with 1.80
// surcharge; freight −50 as stored, no sign rule (budget headers have no
// TIPO_COLETA_REC). Net 398.75 + 85 − 50 + 1.80 + 6 + 40 = 481.55.
TEST_F(Recalculation, BudgetTakesItsFreightAsStoredAndItsComponentsAsOrc) {
  AtualizaValoresTabelas(rows_.db(), "O", 12903);
  const std::pair<const char*, const char*> expected[] = {
      {"VL_TOTAL_LIQUIDO", "481.55"},        {"VL_TOTAL_PECAS", "400"},
      {"VL_TOTAL_DESCONTO", "2.5"},          {"VL_TOTAL_PRODUTO_ACRESCIMO", "1.25"},
      {"VL_TOTAL_SERVICO_ACRESCIMO", "1.8"}, {"VL_TOTAL_SERVICOS", "85"},
  };
  for (const auto& [column, value] : expected) {
    EXPECT_EQ(total("ORCAMENTO", "CD_ORCAMENTO", 12903, column), value) << column;
  }
}

// A budget has one header row per sequence. The recalculation writes the row
// it read (the first sequence) and leaves the other sequence's totals alone.
TEST_F(Recalculation, BudgetWritesOnlyTheSequenceItRead) {
  rows_.db().execute(
      "INSERT INTO ORCAMENTO (CD_ORCAMENTO, CD_SEQUENCIA, ID, CD_CLIENTE, VL_FRETE, DESCONTO, "
      "VL_TOTAL_LIQUIDO,"
      " VL_TOTAL_PECAS, VL_TOTAL_DESCONTO, VL_TOTAL_PRODUTO_ACRESCIMO, VL_TOTAL_SERVICO_ACRESCIMO,"
      " VL_TOTAL_SERVICOS) VALUES (12903, 2, 1, 12003, 7, 0, 111.11, 222.22, 3.33, 4.44, 5.55, "
      "6.66)");
  AtualizaValoresTabelas(rows_.db(), "O", 12903);
  struct Expected {
    const char* column;
    const char* first;
    const char* second;
  };
  const Expected expected[] = {
      {"VL_TOTAL_LIQUIDO", "481.55", "111.11"},      {"VL_TOTAL_PECAS", "400", "222.22"},
      {"VL_TOTAL_DESCONTO", "2.5", "3.33"},          {"VL_TOTAL_PRODUTO_ACRESCIMO", "1.25", "4.44"},
      {"VL_TOTAL_SERVICO_ACRESCIMO", "1.8", "5.55"}, {"VL_TOTAL_SERVICOS", "85", "6.66"},
  };
  const auto of_sequence = [&](const char* column, int sequence) {
    const std::string sql = std::string("SELECT ") + column +
                            " FROM ORCAMENTO WHERE CD_ORCAMENTO = 12903 AND CD_SEQUENCIA = ?";
    return ExactDecimal::parse(rows_.value(sql, {std::to_string(sequence)})).plain_text();
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(of_sequence(e.column, 1), e.first) << e.column;
    EXPECT_EQ(of_sequence(e.column, 2), e.second) << e.column << " of the other sequence";
  }
}

// Only quotations have a collection type; the stand-in's counter-sale and
// budget headers lack the column, as an ERP's may, so the tests above prove
// that the recalculation of those kinds never reads it.
TEST_F(Recalculation, OnlyTheQuotationHeaderHasACollectionType) {
  const std::string columns =
      "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
      " AND COLUMN_NAME = 'TIPO_COLETA_REC' AND TABLE_NAME ";
  EXPECT_EQ(rows_.value(columns + "IN ('VENDAS_BALCAO', 'ORCAMENTO')"), "0");
  EXPECT_EQ(rows_.value(columns + "= 'COTACAO'"), "1");
}

// A document without pieces or services: every sum is NULL in SQL and 0 here.
TEST_F(Recalculation, EmptyDocumentTotalsItsFreightOnly) {
  rows_.db().execute(
      "DELETE FROM ITENS_VENDA_COMPOSTO WHERE NREG_PECAS IN "
      "(SELECT NREG FROM PECAS_COTACAO WHERE CD_COTACAO = 12901)");
  rows_.db().execute("DELETE FROM PECAS_COTACAO WHERE CD_COTACAO = 12901");
  rows_.db().execute("DELETE FROM SERVICOS_COTACAO WHERE CD_COTACAO = 12901");
  AtualizaValoresTabelas(rows_.db(), "C", 12901);
  EXPECT_EQ(total("COTACAO", "CD_COTACAO", 12901, "VL_TOTAL_LIQUIDO"), "-50");
  EXPECT_EQ(total("COTACAO", "CD_COTACAO", 12901, "VL_TOTAL_PECAS"), "0");
  EXPECT_EQ(total("COTACAO", "CD_COTACAO", 12901, "VL_TOTAL_DESCONTO"), "5");
}

TEST_F(Recalculation, ServiceControlAndUnknownKindsAreLeftAsTheErpWroteThem) {
  const std::string before =
      rows_.value("SELECT NVL(VL_TOTAL_LIQUIDO, -1) FROM COTACAO WHERE CD_COTACAO = 12901");
  for (const char* kind : {"S", "X", ""}) AtualizaValoresTabelas(rows_.db(), kind, 12901);
  EXPECT_EQ(rows_.value("SELECT NVL(VL_TOTAL_LIQUIDO, -1) FROM COTACAO WHERE CD_COTACAO = 12901"),
            before);
}

TEST_F(Recalculation, MissingHeaderIsAnError) {
  try {
    AtualizaValoresTabelas(rows_.db(), "O", 12999);
    FAIL() << "no error";
  } catch (const services::Refused& error) {
    EXPECT_STREQ(error.what(), "Documento não encontrado: ORCAMENTO 12999");
  }
}

// The server's rounding and the ERP's F_ROUND_ABNT agree, ties included.
TEST_F(Recalculation, ServerRoundingMatchesTheErpRoundingFunction) {
  for (const char* value : {"0.125", "0.135", "2.675", "1.005", "301.665", "7.525", "-0.125",
                            "-2.675", "0.1251", "4.7355", "12345678.985"}) {
    const std::string erp = rows_.value("SELECT PCK_UTILITARIOS.F_ROUND_ABNT(?, 2, 'S') FROM DUAL",
                                        {db::Value::number(value)});
    EXPECT_EQ(ExactDecimal::parse(erp).plain_text(),
              ExactDecimal::parse(value).rounded(2).plain_text())
        << value;
  }
}

}  // namespace
