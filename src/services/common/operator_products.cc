/*
 * Builds the shared FROM and WHERE text of the operator product lists, joining products to the
 * operator's mobile groups and to the stock rows of the operator's warehouse.
 */
#include "services/common/operator_products.h"

#include "db/sql_values.h"

namespace services {

std::string operator_products_from(std::string_view vCd_Operador) {
  // The operator code is the only variable part and enters through db::quoted. Callers append
  // their own AND conditions after the last join.
  return " FROM PRODUTO P, GRUPO_MOBILE M, PRODUTO_ESTOQUE E, OPERADOR O, GRUPO G"
         " WHERE P.CD_GRUPO        = M.CD_GRUPO"
         " AND M.CD_OPERADOR     = " +
         db::quoted(vCd_Operador) +
         " AND E.CD_ESTOQUE      = O.CD_ESTOQUE"
         " AND E.CD_PRODUTO      = P.CD_PRODUTO"
         " AND M.CD_OPERADOR     = O.CD_OPERADOR"
         " AND M.CD_GRUPO        = G.CD_GRUPO";
}

}  // namespace services
