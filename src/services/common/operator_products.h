#pragma once

#include <string>
#include <string_view>

namespace services {

// The tables and joins that give the products of the groups an operator may
// sell which have a stock row in the operator's warehouse (the catalogue
// lists and the stock list):
//   " FROM PRODUTO P, GRUPO_MOBILE M, PRODUTO_ESTOQUE E, OPERADOR O, GRUPO G WHERE ..."
// The operator enters quoted. Each list adds its own filters after it.
std::string operator_products_from(std::string_view vCd_Operador);

}  // namespace services
