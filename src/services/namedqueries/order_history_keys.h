#pragma once

// The order history keys: the recent orders of the customers of an operator's
// portfolio, and an operator's own orders of a competence period.

#include <string>

#include "services/namedqueries/named_query_request.h"

namespace services::namedqueries {

// HISTORICO_PEDIDO_CLIENTE: at most five counter sales, five budgets and five
// open quotations per customer of operator vOperador (or of the one customer
// vOutrasInformacoes), closed within the history window. Ends with the alias Z.
std::string historico_pedido_cliente_statement(const NamedQueryRequest& request,
                                               const StatementContext& context);

// HISTORICO_PEDIDO_OPERADOR: the orders of operator vOperador in the
// competence period of the date vOutrasInformacoes (DD/MM/RRRR): closed ones
// when vOutrasInformacoes2 is "ENCERRADO" or empty, open ones otherwise; the
// open quotations of the period always. Ends with " ) X ".
std::string historico_pedido_operador_statement(const NamedQueryRequest& request,
                                                const StatementContext& context);

}  // namespace services::namedqueries
