#pragma once

// Keys of the restaurant: what was launched on an open table or order pad, and
// the cover charge.

#include <string>

#include "services/namedqueries/named_query_request.h"

namespace services::namedqueries {

// CONSUMO_COMANDA: one line per item launched on the table or pad
// vOutrasInformacoes (by table when AO_TIPO_CONTROLE_RESTAURANTE is "M",
// otherwise by open pad number), newest first. Ends with
// " ORDER BY X.DT_LANCAMENTO DESC".
std::string consumo_comanda_statement(const NamedQueryRequest& request,
                                      const StatementContext& context);

// CONSUMO_COMANDA_TOTAL: the same items as one total. Ends after the alias X
// and a blank.
std::string consumo_comanda_total_statement(const NamedQueryRequest& request,
                                            const StatementContext& context);

// PARAMETRO_VL_COUVERT: the cover charge as money text. Ends without a blank.
std::string parametro_vl_couvert_statement(const NamedQueryRequest& request,
                                           const StatementContext& context);

}  // namespace services::namedqueries
