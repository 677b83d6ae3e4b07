#pragma once

// SQL fragments that several price and term lists share.

#include <string>
#include <string_view>

namespace services::prices {

// The customers operator `vCd_Operador` (quoted) sells to on mobile devices:
// a SELECT of CD_CLIENTE over CATEGORIA_COTACAO_ORCAMENTO, CLIENTE_CATEGORIA_OPERADOR,
// OPERADOR and CLIENTE, for use inside "IN (...)".
std::string operator_customers(std::string_view vCd_Operador);

// operator_customers() united with the walk-in customer that the ERP
// parameter COD_CLIENTE_CONSUMIDOR names (0 when unset).
std::string operator_customers_and_walk_in(std::string_view vCd_Operador);

}  // namespace services::prices
