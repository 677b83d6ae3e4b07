/*
 * Builds SQL fragments by string concatenation. Aliases and column names are pasted in unchanged,
 * so callers must pass fixed texts.
 */
#include "services/sales/sales_sql.h"

namespace services::sales {

std::string per_unit(std::string_view amount, std::string_view quantity) {
  // NULLIF turns a zero quantity into NULL, the division then gives NULL, and NVL maps it to 0.
  return "NVL(" + std::string(amount) + " / NULLIF(" + std::string(quantity) + ", 0), 0)";
}

std::string unit_price_with_taxes(std::string_view line, std::string_view quantity) {
  const std::string alias(line);
  const std::string quantity_column = alias + "." + std::string(quantity);
  return "NVL(NVL(" + alias + ".VL_UNITARIO_ACRESCIMO,0) + " +
         per_unit("NVL(" + alias + ".VL_IPI,0)", quantity_column) + " + " +
         per_unit("NVL(" + alias + ".VL_ICMS_SUB,0)", quantity_column) + ",0)";
}

}  // namespace services::sales
