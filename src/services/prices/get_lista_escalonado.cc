/*
 * Sends tiered prices. The outer list has one row per active product that has tiers and belongs to
 * the operator's mobile groups. For each such product, a second query reads its tiers, with
 * quantity ranges and a price computed by PCK_VENDA.F_CALCULA_VENDA_PRODUTO. The two price-call
 * texts are built once per call, from the connection, and the fill lambda reuses them for every
 * product.
 */
#include "db/connection.h"
#include "db/dialect.h"
#include "db/sql_values.h"
#include "services/common/list_download.h"
#include "services/prices/prices_methods.h"

namespace services::prices {

namespace {

// The company whose price a tier takes: its own, else operator 1's default.
constexpr const char* kTierCompany =
    "NVL(PE.ID,(SELECT ID FROM OPERADOR_EMPRESA WHERE CD_OPERADOR = 1 AND PADRAO = 'S'))";

constexpr const char* kPriceFunctionPackage = "PCK_VENDA";
constexpr const char* kPriceFunction = "F_CALCULA_VENDA_PRODUTO";

// The two price calls in the connection's dialect; the stand-in reads the
// function's description for them, so they are made only when tiers are read.
struct TierPriceCalls {
  std::string on_margin;
  std::string on_sale_price;
};

TierPriceCalls tier_price_calls(db::Connection& connection) {
  return {
      connection.function_call(kPriceFunctionPackage, kPriceFunction, tier_price_arguments(true)),
      connection.function_call(kPriceFunctionPackage, kPriceFunction, tier_price_arguments(false))};
}

void fill_tier(const RowView& row, transfer::TEscalonadoItens& tier) {
  tier.FCd_Escalonado = row.text("CD_ESCALONADO");
  tier.FQtd_Minima = row.text("QTD_MINIMA");
  tier.FQtd_Maxima = row.text("QTD_MAXIMA");
  tier.FValor = row.text("VL_VENDA_ESCALONADO");
}

}  // namespace

std::string GetListaEscalonado_statement(const std::string& vCd_Operador) {
  return " SELECT PE.CD_PRODUTO"
         " FROM PRODUTO_ESCALONADO PE, PRODUTO P, GRUPO_MOBILE G"
         " WHERE P.CD_PRODUTO  = PE.CD_PRODUTO"
         " AND P.CD_GRUPO    = G.CD_GRUPO"
         " AND P.ATIVO       = 'S'"
         " AND G.CD_OPERADOR = " +
         db::quoted(vCd_Operador) +
         " GROUP BY PE.CD_PRODUTO"
         " ORDER BY PE.CD_PRODUTO ";
}

// On the margin path, the product's margin is cut by the tier's percentage: a margin of 40 with a
// percentage of 10 gives 40 - 4 = 36. On the sale-price path the margin is kept, and VL_PERCENTUAL
// is passed as V_VL_DESC_SOBRE_VL_VENDA. The company expression goes to V_ID in both.
std::vector<db::CallArgument> tier_price_arguments(bool on_margin) {
  if (on_margin) {
    return {{"P.CD_PRODUTO"},
            {"(P.PC_MARGEM - (P.PC_MARGEM * PE.VL_PERCENTUAL / 100))"},
            {"NULL"},
            {kTierCompany, "V_ID"}};
  }
  return {{"P.CD_PRODUTO"},
          {"P.PC_MARGEM"},
          {"NULL"},
          {kTierCompany, "V_ID"},
          {"VL_PERCENTUAL", "V_VL_DESC_SOBRE_VL_VENDA"}};
}

std::string GetListaEscalonado_tier_statement(const std::string& margin_price_call,
                                              const std::string& sale_price_call,
                                              const std::string& cd_produto) {
  // QTD_MAXIMA is one less than the next tier's minimum in quantity order, and the last tier gets
  // 999999. Minimums of 1, 10 and 50 give the ranges 1-9, 10-49 and 50-999999. A TIPO_DESCONTO of
  // 'M' takes the margin price and any other value the sale price; a NULL price becomes 0.
  return "SELECT PE.NREG CD_ESCALONADO, PE.CD_PRODUTO, PE.QUANTIDADE QTD_MINIMA,"
         " NVL(LEAD(PE.QUANTIDADE - 1) OVER(ORDER BY PE.QUANTIDADE), 999999) QTD_MAXIMA,"
         " NVL(CASE WHEN PE.TIPO_DESCONTO = 'M' THEN " +
         margin_price_call + " ELSE " + sale_price_call +
         " END, 0) VL_VENDA_ESCALONADO"
         " FROM PRODUTO_ESCALONADO PE, PRODUTO P"
         " WHERE P.CD_PRODUTO = PE.CD_PRODUTO AND P.ATIVO = 'S' AND P.CD_PRODUTO = " +
         db::quoted(cd_produto) + " ORDER BY PE.QUANTIDADE";
}

std::unique_ptr<transfer::TListaEscalonado> GetListaEscalonado(remote::CallContext& context,
                                                               const std::string& /*vData*/,
                                                               const std::string& vCd_Operador,
                                                               const std::string& vTipo,
                                                               int vInicio, int vFim) {
  TierPriceCalls calls;
  // In Count mode both call texts stay empty.
  if (list_mode(vTipo) != ListMode::Count) calls = tier_price_calls(context.connection());
  // Each product row runs one more query, for that product's tiers, with the shared call texts.
  auto fill = [&context, &calls](const RowView& row, transfer::TEscalonado& escalonado) {
    escalonado.FCd_Produto = row.text("CD_PRODUTO");
    escalonado.FEscalonadoItens = query_elements<transfer::TEscalonadoItens>(
        context,
        GetListaEscalonado_tier_statement(calls.on_margin, calls.on_sale_price,
                                          escalonado.FCd_Produto),
        fill_tier);
  };
  return download_list<transfer::TListaEscalonado>(
      context, {vTipo, vInicio, vFim}, {GetListaEscalonado_statement(vCd_Operador), "CD_PRODUTO"},
      {"escalonado", obtaining("produto escalonado", "CD_PRODUTO"), "Produtos escalonados"}, fill);
}

}  // namespace services::prices
