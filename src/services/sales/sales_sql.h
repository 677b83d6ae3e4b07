#pragma once

// SQL fragments that the sales statements share (order history lists and the
// named queries over orders).

#include <string>
#include <string_view>

namespace services::sales {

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

}  // namespace services::sales
