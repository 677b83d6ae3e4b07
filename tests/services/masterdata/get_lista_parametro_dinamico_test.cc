/*
 * Checks GetListaParametro and GetListaDinamico against the demo PARAMETRO table.
 * GetListaParametro takes an area name: "LOGISTICA" and "RESTAURANTE" give their own keys, and any
 * other text gives one element with empty key and value. Several tests edit PARAMETRO inside a
 * db::Transaction held for the rest of the test. GetListaDinamico reads four parameters into a
 * single element and returns an empty text for any that is unset.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include <boost/json.hpp>

#include "db/connection.h"
#include "db/transaction.h"
#include "services/masterdata/masterdata_methods.h"
#include "support/fake_call_context.h"

namespace {

using services::masterdata::GetListaDinamico;
using services::masterdata::GetListaParametro;

class ListaParametro : public testing::Test {
 protected:
  // Flattens a result into (FChave, FValor) pairs so the tests can use gmock container matchers on
  // them.
  static std::vector<std::pair<std::string, std::string>> pairs(
      const transfer::TListaParametro& lista) {
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& p : lista.FListaParametro) result.emplace_back(p->FChave, p->FValor);
    return result;
  }

  test_support::FakeCallContext context_;
};

TEST_F(ListaParametro, LogisticsAreaGivesItsTwoParameters) {
  auto result = GetListaParametro(context_, "LOGISTICA");

  ASSERT_NE(result, nullptr);
  // The matcher does not fix the order, only that these two pairs are present and nothing else is.
  EXPECT_THAT(pairs(*result),
              testing::UnorderedElementsAre(
                  std::pair<std::string, std::string>{"UTILIZA_VOLUME_LOGISTICA", "S"},
                  std::pair<std::string, std::string>{"PERMITE_LOGISTICA_PARCIAL", "N"}));
}

// The restaurant area: its eight parameters (those not set collapse into one
// empty row), the cover charge as money text ("R$" and the Brazilian form),
// from the value as the ERP stores it.
TEST_F(ListaParametro, RestaurantAreaGivesItsParametersAndTheCoverChargeAsMoney) {
  using Pair = std::pair<std::string, std::string>;
  // The empty key is allowed because unset restaurant parameters come back as one row with empty
  // key and value.
  const std::set<std::string> restaurant = {"AO_TIPO_CONTROLE_RESTAURANTE",
                                            "COD_CLIENTE_CONSUMIDOR",
                                            "NOME_CAMPO_DINAMICO_1_VENDAS",
                                            "NOME_CAMPO_DINAMICO_2_VENDAS",
                                            "AO_OBRIGA_VINCULO_COMANDA_CLIENTE",
                                            "NO_COUVERT",
                                            "VL_COUVERT",
                                            "PERCENTUAL_TX_SERVICO",
                                            ""};
  // The PARAMETRO edits below are made while scratch is held, until the end of the test.
  db::Transaction scratch(context_.connection());
  // Deleting before inserting leaves exactly one VL_COUVERT row with '12.50', whatever the demo
  // data held.
  context_.connection().execute("DELETE FROM PARAMETRO WHERE CHAVE = 'VL_COUVERT'");
  context_.connection().execute(
      "INSERT INTO PARAMETRO (CHAVE, DS_PARAMETRO, VALOR) VALUES ('VL_COUVERT', 'Couvert', "
      "'12.50')");
  auto result = GetListaParametro(context_, "RESTAURANTE");
  ASSERT_NE(result, nullptr);
  for (const Pair& pair : pairs(*result))
    EXPECT_TRUE(restaurant.contains(pair.first)) << pair.first;
  // '12.50' becomes "R$12,50": "R$" prefix, comma as the decimal separator, two decimals.
  EXPECT_THAT(pairs(*result), testing::Contains(Pair{"VL_COUVERT", "R$12,50"}));

  // '1234.5' becomes "R$1.234,50", so a point groups the thousands and the decimals are padded to
  // two.
  context_.connection().execute("UPDATE PARAMETRO SET VALOR = '1234.5' WHERE CHAVE = 'VL_COUVERT'");
  EXPECT_THAT(pairs(*GetListaParametro(context_, "RESTAURANTE")),
              testing::Contains(Pair{"VL_COUVERT", "R$1.234,50"}));
}

TEST_F(ListaParametro, AreaIsCaseSensitiveAndAnyOtherGivesOneEmptyElement) {
  // Lower-case area names, an empty text, another area and a quote-bearing text all give the
  // single empty pair; none reaches the query as a condition.
  for (const char* modulo : {"logistica", "restaurante", "", "VENDAS", "X' OR '1'='1"}) {
    auto result = GetListaParametro(context_, modulo);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(pairs(*result), (std::vector<std::pair<std::string, std::string>>{{"", ""}}))
        << modulo;
  }
}

TEST_F(ListaParametro, MissingParametersCollapseIntoOneEmptyRow) {
  db::Transaction scratch(context_.connection());
  // With both logistics keys gone, the result is still one element holding the empty pair, never
  // an empty list.
  context_.connection().execute(
      "DELETE FROM PARAMETRO WHERE CHAVE IN ('UTILIZA_VOLUME_LOGISTICA', "
      "'PERMITE_LOGISTICA_PARCIAL')");

  auto result = GetListaParametro(context_, "LOGISTICA");
  EXPECT_EQ(pairs(*result), (std::vector<std::pair<std::string, std::string>>{{"", ""}}));
}

// A plain TEST with its own local context, since it needs neither helper.
TEST(ListaDinamico, ReadsTheFourParametersIntoOneElement) {
  test_support::FakeCallContext context;
  auto result = GetListaDinamico(context, "", "");

  // The four parameters come back together in one element, not as one element each.
  ASSERT_EQ(result->FListaDinamico.size(), 1u);
  const auto& dinamico = *result->FListaDinamico[0];
  EXPECT_EQ(dinamico.FAo_Obriga, "S");
  EXPECT_EQ(dinamico.FDinamico1, "Pedido do cliente");
  EXPECT_EQ(dinamico.FDinamico2, "Obra");
  EXPECT_EQ(dinamico.FQtd_Paginacao_Produto, "50");
}

TEST(ListaDinamico, UnsetParametersAreEmptyTexts) {
  test_support::FakeCallContext context;
  db::Transaction scratch(context.connection());
  // Only the second dynamic field name is removed, so the other fields still come from the demo
  // data.
  context.connection().execute(
      "DELETE FROM PARAMETRO WHERE CHAVE = 'NOME_CAMPO_DINAMICO_2_VENDAS'");

  auto result = GetListaDinamico(context, "", "");
  // An unset parameter gives an empty text, not a missing element or an error.
  EXPECT_EQ(result->FListaDinamico[0]->FDinamico2, "");
}

}  // namespace
