/*
 * Assembles SQL expression text for order-line unit prices by concatenation. Aliases and column
 * names are pasted in as given, so only fixed column text belongs in them.
 */
#include "services/common/order_line_prices.h"

namespace services {

std::string per_quantity(std::string_view amount, std::string_view quantity) {
  // NULLIF turns a zero divisor into NULL, the division then yields NULL, and the outer NVL maps
  // that to 0. Amount 10 over quantity 4 gives 2.5, and over quantity 0 it gives 0.
  return "NVL(NVL(" + std::string(amount) + ",0) / NULLIF(" + std::string(quantity) + ",0),0)";
}

std::string line_unit_price(std::string_view line, std::string_view quantity) {
  const std::string prefix(line);
  return "NVL(NVL(" + prefix + ".VL_UNITARIO_ACRESCIMO,0) + " + per_quantity(prefix + ".VL_IPI", quantity) +
         " + " + per_quantity(prefix + ".VL_ICMS_SUB", quantity) + ",0)";
}

std::string invoice_unit_price() {
  // Both the discount and the surcharge are spread over INF.QTD. Unit 5, discount 2, surcharge 4
  // and quantity 2 give (5 - 1) + 2 = 6.
  return "(NVL(INF.VL_UNITARIO,0) - " + per_quantity("INF.DESCONTO", "INF.QTD") + ") + " +
         per_quantity("INF.VL_ACRESCIMO", "INF.QTD");
}

std::string delivered_unit_price() {
  // The price comes from the document line IV, while the taxes and the quantity come from the
  // delivery I.
  return "ROUND(NVL(NVL(IV.VL_UNITARIO_ACRESCIMO,0) + " + per_quantity("I.VL_IPI", "I.QTD") + " + " +
         per_quantity("I.VL_ICMS_SUB", "I.QTD") + ",0),4)";
}

std::string returned_unit_price() {
  return "ROUND(NVL( NVL(D.VL_UNITARIO,0) + NVL(D.VL_ACRESCIMO, 0) + " + per_quantity("D.VL_IPI", "D.QTD") +
         " + " + per_quantity("D.VL_ICMS_SUB", "D.QTD") + ",0),4)";
}

}  // namespace services
