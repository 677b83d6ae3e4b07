#pragma once

// Unit prices of order lines as the order-history statements compute them
// (the history lists and the named history queries): the line's price with
// its share of the surcharge, plus its taxes spread over its quantity.
//
// Every division by a quantity goes through per_quantity(): a line of
// quantity 0 (or none) then has no per-unit share (0) instead of failing the
// whole statement, and with it a whole history download, in Oracle.

#include <string>
#include <string_view>

namespace services {

// "NVL(NVL(<amount>,0) / NULLIF(<quantity>,0),0)": the amount per unit, 0
// when the quantity is 0 or NULL.
std::string per_quantity(std::string_view amount, std::string_view quantity);

// A document line (alias `line`: PECAS_ORCAMENTO, PECAS_COTACAO,
// ITENS_VENDA_BALCAO) not yet invoiced:
// NVL(NVL(line.VL_UNITARIO_ACRESCIMO,0) + line.VL_IPI and line.VL_ICMS_SUB per
// `quantity`, 0).
std::string line_unit_price(std::string_view line, std::string_view quantity);

// An invoice line (alias INF of ITENS_NOTA_FISCAL): its unit price less its
// discount per unit, plus its surcharge per unit.
std::string invoice_unit_price();

// A delivered line (ITENS_LOGISTICA I) of a document line (alias IV): the
// line's price with surcharge plus the delivery's taxes per delivered
// unit, rounded to 4 places.
std::string delivered_unit_price();

// A returned line (DEVOLUCAO D): its price and surcharge plus its taxes per
// returned unit, rounded to 4 places.
std::string returned_unit_price();

}  // namespace services
