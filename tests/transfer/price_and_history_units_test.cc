// The envelopes of the price and order-history units: their "type" names
// and the nested arrays a device reads (the tier array inside a tier, which
// is always empty, travels as null).

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "transfer/envelope_reader.h"
#include "transfer/envelope_writer.h"
#include "transfer/ut_escalonado.h"
#include "transfer/ut_historico_itens.h"
#include "transfer/ut_historico_pedido.h"

namespace {

// A tier built with an empty array of its own must carry that array as null and still read back.
TEST(PriceAndHistoryUnits, TiersNestInsideTheirProductWithAnEmptyArrayOfTheirOwn) {
  transfer::TListaEscalonado lista;
  auto produto = std::make_unique<transfer::TEscalonado>();
  produto->FCd_Produto = "1001";
  auto tier = std::make_unique<transfer::TEscalonadoItens>();
  tier->FQtd_Minima = "10";
  produto->FEscalonadoItens.push_back(std::move(tier));
  lista.FListaEscalonado.push_back(std::move(produto));

  const boost::json::value json = transfer::to_json(&lista);
  EXPECT_EQ(json.at("type"), "utEscalonado.TListaEscalonado");
  const boost::json::value& element = json.at("fields").at("FListaEscalonado").at(0);
  EXPECT_EQ(element.at("type"), "utEscalonado.TEscalonado");
  const boost::json::value& nested = element.at("fields").at("FEscalonadoItens").at(0);
  EXPECT_EQ(nested.at("type"), "utEscalonado.TEscalonadoItens");
  // Ids follow depth-first order: list 1, product 2, so the tier is 3.
  EXPECT_EQ(nested.at("id"), 3);
  EXPECT_EQ(nested.at("fields").at("FQtd_Minima"), "10");
  // The tier's own FEscalonadoItens was never filled, so it is written as null.
  EXPECT_TRUE(nested.at("fields").at("FEscalonadoItens").is_null());

  // Reading the written envelope must rebuild the nested tier with its minimum quantity intact.
  const auto back = transfer::from_json<transfer::TListaEscalonado>(json);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->FListaEscalonado.at(0)->FEscalonadoItens.at(0)->FQtd_Minima, "10");
}

// A default-constructed order is enough here, since only the field layout and the null product
// array are checked.
TEST(PriceAndHistoryUnits, HistoryDocumentsCarryTheirProductsLast) {
  transfer::TListaHistorico_Pedido pedidos;
  pedidos.FListaHistorico_Pedido.push_back(std::make_unique<transfer::THistorico_Pedido>());
  const boost::json::value json = transfer::to_json(&pedidos);
  const boost::json::object& fields =
      json.at("fields").at("FListaHistorico_Pedido").at(0).at("fields").as_object();
  // The order has exactly 16 fields: FTipo comes first and the item array last.
  EXPECT_EQ(fields.size(), 16u);
  EXPECT_EQ(fields.begin()->key(), "FTipo");
  EXPECT_EQ((fields.end() - 1)->key(), "FHistorico_Pedido_Itens");
  EXPECT_TRUE((fields.end() - 1)->value().is_null());

  transfer::TListaHistorico_Itens itens;
  itens.FListaHistorico_Itens.push_back(std::make_unique<transfer::THistorico_Itens>());
  // The item list's elements carry the type name "utHistorico_Itens.THistorico_Itens".
  EXPECT_EQ(transfer::to_json(&itens).at("fields").at("FListaHistorico_Itens").at(0).at("type"),
            "utHistorico_Itens.THistorico_Itens");
}

}  // namespace
