/*
 * Builds the customer subqueries that the price lists place inside IN (...). The operator code
 * enters the text only through db::quoted.
 */
#include "services/prices/prices_sql.h"

#include "db/sql_values.h"

namespace services::prices {

std::string operator_customers(std::string_view vCd_Operador) {
  return " SELECT C.CD_CLIENTE"
         " FROM CATEGORIA_COTACAO_ORCAMENTO CC,"
         " CLIENTE_CATEGORIA_OPERADOR  CO,"
         " OPERADOR                    O,"
         " CLIENTE                     C"
         " WHERE CC.CD_CATEGORIA = CO.CD_CATEGORIA"
         " AND CO.CD_OPERADOR  = O.CD_OPERADOR"
         " AND CO.CD_CLIENTE   = C.CD_CLIENTE"
         " AND O.CD_OPERADOR   = " +
         db::quoted(vCd_Operador) + " AND CO.AO_MOBILE    = 'S' ";
}

std::string operator_customers_and_walk_in(std::string_view vCd_Operador) {
  // UNION drops duplicates, so a walk-in customer who is also one of the operator's customers
  // appears once. TO_NUMBER makes the parameter's text comparable with the numeric CD_CLIENTE of
  // the first branch.
  return operator_customers(vCd_Operador) +
         " UNION "
         " SELECT TO_NUMBER(NVL(F_VERIFICA_PARAMETRO('COD_CLIENTE_CONSUMIDOR'),0)) FROM DUAL ";
}

}  // namespace services::prices
