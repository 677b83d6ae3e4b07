#pragma once

// The sales representative's dashboard: what operator vOperador sold against
// the goal, in total and per category for the competence period of a date,
// and per month over the last four months.

#include <string>

#include "services/namedqueries/named_query_request.h"

namespace services::namedqueries {

// DASHBOARD_META_OPERADOR_TOTAL: one row TOTAL_VENDA, VL_FRETE, VL_META for the
// period of the date vOutrasInformacoes (DD/MM/RRRR). Ends with "X ".
std::string dashboard_meta_operador_total_statement(const NamedQueryRequest& request,
                                                    const StatementContext& context);

// DASHBOARD_META_OPERADOR_CATEGORIA: one row per category of that period.
// Ends with " ORDER BY X.DS_CATEGORIA ".
std::string dashboard_meta_operador_categoria_statement(const NamedQueryRequest& request,
                                                        const StatementContext& context);

// DASHBOARD_META_OPERADOR_ACOMPANHAMENTO: one row per month with closings
// from the first day of the third month before this one up to today. Ends
// with " ORDER BY X.ANO, X.MES ".
std::string dashboard_meta_operador_acompanhamento_statement(const NamedQueryRequest& request,
                                                             const StatementContext& context);

}  // namespace services::namedqueries
