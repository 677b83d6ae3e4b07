#pragma once

// SQL fragments over the ERP's tables that statements of several domains
// share: order values (order totals, order-history lists, the named queries
// over orders), the customers and products an operator may sell.

#include <string>
#include <string_view>

namespace services {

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

// The customers operator `vCd_Operador` (quoted) sells to on mobile devices:
// a SELECT of CD_CLIENTE over CATEGORIA_COTACAO_ORCAMENTO, CLIENTE_CATEGORIA_OPERADOR,
// OPERADOR and CLIENTE, for use inside "IN (...)".
std::string operator_customers(std::string_view vCd_Operador);

// operator_customers() united with the walk-in customer that the ERP
// parameter COD_CLIENTE_CONSUMIDOR names (0 when unset).
std::string operator_customers_and_walk_in(std::string_view vCd_Operador);

// The tables and joins that give the products of the groups an operator may
// sell which have a stock row in the operator's warehouse (the catalogue
// lists and the stock list):
//   " FROM PRODUTO P, GRUPO_MOBILE M, PRODUTO_ESTOQUE E, OPERADOR O, GRUPO G WHERE ..."
// The operator enters quoted. Each list adds its own filters after it.
std::string operator_products_from(std::string_view vCd_Operador);

}  // namespace services
