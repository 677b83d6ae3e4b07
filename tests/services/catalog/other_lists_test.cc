/*
 * Tests of the barcode and service lists against rows seeded for codes 9903xx. The fixture's
 * members are initialized in declaration order. `seguradora_` is read first because one insert of
 * `rows_` uses it, and the DELETE list removes item rows before their entries, products and
 * indexes. Both lists are called directly with a `FakeCallContext`.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "db/connection.h"
#include "services/catalog/catalog_methods.h"
#include "support/fake_call_context.h"
#include "support/seeded_rows.h"
#include "support/standin.h"

namespace {

using namespace services::catalog;

// Barcodes of open goods-in entries and priced services, with rows of their
// own (codes 9903xx), removed afterwards.
class OtherCatalogListsTest : public ::testing::Test {
 protected:
  // The insurer whose prices the service list reads.
  static std::string seguradora() {
    db::Connection connection(test_support::standin_settings());
    return connection.query("SELECT CD_SEGURADORA_PARTICULAR FROM PARAMETROS")
        .text(0, "CD_SEGURADORA_PARTICULAR");
  }

  // Must stay declared before `rows_`: members are initialized in declaration order, so moving it
  // below would build the insert from an empty string.
  const std::string seguradora_ = seguradora();
  test_support::SeededRows rows_{
      {
          std::string(
              "INSERT INTO PRODUTO (CD_PRODUTO, NO_PRODUTO, CODIGO_BARRA) VALUES"
              " (990301, 'Barra um', '7899030100001'), (990302, 'Barra dois', '7899030200002'),"
              " (990303, 'Sem código', NULL)"),
          std::string(
              "INSERT INTO ENTRADA_ESTOQUE (NR_ENTRADA, AOENCERRAMENTO, AO_CANCELADO) VALUES"
              " (99031, 'N', 'N'), (99032, 'S', 'N')"),
          std::string(
              "INSERT INTO ITENS_ENTRADA_ESTOQUE (NR_ENTRADA, CD_PRODUTO, QTD_ESPELHO) VALUES"
              " (99031, 990301, -1), (99031, 990303, -1), (99032, 990302, -1)"),
          std::string("INSERT INTO EMBALAGEM_PRODUTO (CD_PRODUTO, CODIGO_BARRA, QUANTIDADE) VALUES"
                      " (990301, '17899030100001', 12)"),
          std::string("INSERT INTO INDICE (CD_INDICE, DS_INDICE) VALUES (99031, 'Índice teste')"),
          "INSERT INTO SEGURADORA_INDICE (CD_SEGURADORA, CD_INDICE, VALOR) VALUES (" + seguradora_ +
              ", 99031, 42.5)",
          std::string("INSERT INTO SERVICO (CD_SERVICO, DS_SERVICO, CD_INDICE) VALUES"
                      " (990311, 'Serviço B', 99031), (990312, 'Serviço A', 99031)"),
          std::string("INSERT INTO INDICE_MOBILE (CD_OPERADOR, CD_INDICE) VALUES ('9903', 99031)"),
      },
      {
          "DELETE FROM ITENS_ENTRADA_ESTOQUE WHERE NR_ENTRADA IN (99031, 99032)",
          "DELETE FROM ENTRADA_ESTOQUE WHERE NR_ENTRADA IN (99031, 99032)",
          "DELETE FROM EMBALAGEM_PRODUTO WHERE CD_PRODUTO BETWEEN 990300 AND 990399",
          "DELETE FROM PRODUTO WHERE CD_PRODUTO BETWEEN 990300 AND 990399",
          "DELETE FROM INDICE_MOBILE WHERE CD_OPERADOR = '9903'",
          "DELETE FROM SERVICO WHERE CD_INDICE = 99031",
          "DELETE FROM SEGURADORA_INDICE WHERE CD_INDICE = 99031",
          "DELETE FROM INDICE WHERE CD_INDICE = 99031",
      }};
  test_support::FakeCallContext context_;
};

TEST_F(OtherCatalogListsTest, BarcodesOfOpenEntriesCarryTheUnitsOfOneScan) {
  // The operator argument "qualquer" has no rows of its own, yet the seeded barcodes arrive. The
  // test keeps only products starting with 9903 because the database holds other rows too.
  const auto lista = GetListaCodigo_Barra(context_, {"", "qualquer", "", 0, 0});
  ASSERT_NE(lista, nullptr);
  std::vector<std::pair<std::string, std::string>> ours;
  for (const auto& codigo : lista->FListaCodigo_Barra) {
    if (codigo->FCd_Produto.starts_with("9903"))
      ours.emplace_back(codigo->FCodigo_Barra, codigo->FQuantidade);
    EXPECT_EQ(codigo->FCd_Produto_Original, "");
  }
  // Sorted because the test does not depend on the list's order.
  std::sort(ours.begin(), ours.end());
  // 990302 is only in the closed entry 99032 and 990303 has no barcode, so neither appears.
  EXPECT_EQ(ours, (std::vector<std::pair<std::string, std::string>>{{"17899030100001", "12"},
                                                                    {"7899030100001", "1"}}))
      << "closed entries and products without barcode send nothing";
}

TEST_F(OtherCatalogListsTest, ServicesCarryTheInsurersPriceOfTheirIndex) {
  const auto lista = GetListaServico(context_, {"", "9903", "", 0, 0});
  ASSERT_NE(lista, nullptr);
  // Services are ordered by description, so "Serviço A" (990312) comes first. Each carries the
  // insurer's 42.5 for index 99031 as "42,5".
  ASSERT_EQ(lista->FListaServico.size(), 2u);
  EXPECT_EQ(lista->FListaServico[0]->FDs_Servico, "Serviço A");
  EXPECT_EQ(lista->FListaServico[1]->FDs_Servico, "Serviço B");
  for (const auto& servico : lista->FListaServico) {
    EXPECT_EQ(servico->FCd_Indice, "99031");
    EXPECT_EQ(servico->FDs_Indice, "Índice teste");
    EXPECT_EQ(servico->FValor, "42,5");
  }

  const auto count = GetListaServico(context_, {"", "9903", "T", 0, 0});
  ASSERT_NE(count, nullptr);
  // Index 0 is read without a size check: count mode is expected to return exactly one row,
  // holding the number of services.
  EXPECT_EQ(count->FListaServico[0]->FQtd_Registro, "2");
  // Operator "0" has no INDICE_MOBILE rows, so no list is returned.
  EXPECT_EQ(GetListaServico(context_, {"", "0", "", 0, 0}), nullptr);
}

}  // namespace
