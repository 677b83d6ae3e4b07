#pragma once

// Keys over the items of one order: as invoiced or ordered, returned, still to
// deliver; and the tax totals of a quotation.

#include <string>

#include "services/namedqueries/named_query_request.h"

namespace services::namedqueries {

// HISTORICO_PEDIDO_OPERADOR_ITENS: the items of order vOutrasInformacoes2,
// whose kind is the first character of vOutrasInformacoes ('V' counter sale,
// 'O' budget, 'C' quotation), as invoiced when the invoice number
// vOutrasInformacoes3 is above 0 (with its returns), else as ordered. Reads
// AO_UTILIZA_INTEGRACAO_DURVO for invoiced orders. Throws db::InvalidSqlValue
// when vOutrasInformacoes3 is not an integer, or when an order that was not
// invoiced is of no known kind. Ends with ") X".
std::string historico_pedido_operador_itens_statement(const NamedQueryRequest& request,
                                                      const StatementContext& context);

// HISTORICO_PEDIDO_OPERADOR_ITENS_DEVOLVIDO / _RESTANTE: what was returned,
// and what is still to deliver, of the budget vOutrasInformacoes2 sequence
// vOutrasInformacoes3 ("Orçamento") or the counter sale vOutrasInformacoes2
// ("Venda Balcão"); no rows for any other vOutrasInformacoes. Each ends inside
// its outer WHERE.
std::string historico_pedido_operador_itens_devolvido_statement(const NamedQueryRequest& request,
                                                                const StatementContext& context);
std::string historico_pedido_operador_itens_restante_statement(const NamedQueryRequest& request,
                                                               const StatementContext& context);

// IMPOSTO_PEDIDO_COTACAO: the total of quotation vOutrasInformacoes with its
// taxes: VL_TOTAL, VL_IPI, VL_ICMS_SUB. Ends with ") ".
std::string imposto_pedido_cotacao_statement(const NamedQueryRequest& request,
                                             const StatementContext& context);

}  // namespace services::namedqueries
