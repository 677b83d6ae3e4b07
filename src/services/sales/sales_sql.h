#pragma once

// SQL fragments that the sales statements share (order totals, order history
// lists and the named queries over orders).

#include <string>
#include <string_view>

namespace services::sales {

// `expression` rounded to cents by the ERP's ABNT rounding:
// "PCK_UTILITARIOS.F_ROUND_ABNT(<expression>, 2, 'S')".
std::string round_abnt(std::string_view expression);

// A piece's unit price: VL_INFO_AGENCIAMENTO when set and not 0, else
// VL_UNITARIO (a missing one counts as 0), of the pieces aliased PC.
std::string piece_price();

// One tax of a piece (alias PC, its product PT): the piece's own `column`, or
// for a composed product (TIPO_COMPOSICAO 'C') the rounded sum of `column`
// over its components in ITENS_VENDA_COMPOSTO of `component_kind` ('COT',
// 'ORC', 'VB'). `column` and `component_kind` are fixed texts of the caller.
std::string piece_tax(std::string_view column, std::string_view component_kind);

// The same tax, counted only for pieces whose zone-franca `flag` column is 'S'
// (0 otherwise).
std::string free_zone_tax(std::string_view column, std::string_view flag,
                          std::string_view component_kind);

// `amount` per unit of `quantity`, 0 when the quantity is 0 or missing:
// "NVL(<amount> / NULLIF(<quantity>, 0), 0)". The ERP's statements divide by
// NVL(<quantity>, 0), which makes Oracle fail the whole statement (ORA-01476)
// for one order line without quantity; the line's taxes per unit then count
// as nothing instead.
std::string per_unit(std::string_view amount, std::string_view quantity);

// The unit price of an order line with its taxes per unit, over the line
// table aliased `line` and its quantity column `quantity` ("QUANTIDADE",
// "QTD_PRODUTO"):
//   NVL(NVL(P.VL_UNITARIO_ACRESCIMO,0) + per_unit(NVL(P.VL_IPI,0), P.QUANTIDADE)
//       + per_unit(NVL(P.VL_ICMS_SUB,0), P.QUANTIDADE),0)
std::string unit_price_with_taxes(std::string_view line, std::string_view quantity);

// An invoice line (alias INF of ITENS_NOTA_FISCAL): its unit price less its
// discount per unit, plus its surcharge per unit.
std::string invoice_unit_price();

// A delivered line (ITENS_LOGISTICA I) of a document line (alias IV): the
// line's price with surcharge plus the delivery's taxes per delivered unit,
// rounded to 4 places.
std::string delivered_unit_price();

// A returned line (DEVOLUCAO D): its price and surcharge plus its taxes per
// returned unit, rounded to 4 places.
std::string returned_unit_price();

}  // namespace services::sales
