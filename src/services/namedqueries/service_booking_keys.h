#pragma once

// Keys of on-line time booking on service quotations.

#include <string>

#include "services/namedqueries/named_query_request.h"

namespace services::namedqueries {

// APROPRIACAO_SERVICO_ONLINE: the services of quotation vOutrasInformacoes
// that operator vOperador may book time on, numbered in LINHA. Reads
// TRABALHA_APROPRIACAO_STATUS, and PAR_APROVADO_COT only when that is "S".
// Ends with the alias Z.
std::string apropriacao_servico_online_statement(const NamedQueryRequest& request,
                                                 const StatementContext& context);

// APROPRIACAO_SERVICO_ONLINE_EQUIPAMENTO: the one piece of equipment of
// quotation vOutrasInformacoes2 of customer vOutrasInformacoes. Ends with
// " ORDER BY SEQUENCIA ".
std::string apropriacao_servico_online_equipamento_statement(const NamedQueryRequest& request,
                                                             const StatementContext& context);

}  // namespace services::namedqueries
