#pragma once

// Keys over collection schedules, inventories and the devices' own search.

#include <string>

#include "services/namedqueries/named_query_request.h"

namespace services::namedqueries {

// AGENDA_RESIDUO / AGENDA_RECICLADO: every column of the schedule view for
// residue ('S') or recyclables ('R'). Ends inside the WHERE with a blank.
std::string agenda_residuo_statement(const NamedQueryRequest& request,
                                     const StatementContext& context);
std::string agenda_reciclado_statement(const NamedQueryRequest& request,
                                       const StatementContext& context);

// INVENTARIO: open inventories that already have items, ordered by number.
// Ends with "ORDER BY I.NR_INVENTARIO ".
std::string inventario_statement(const NamedQueryRequest& request, const StatementContext& context);

// ITENS_INVENTARIO: one row per inventory item; the device narrows it to one
// inventory through vWhere. Ends with "WHERE I.NR_INVENTARIO IS NOT NULL ".
std::string itens_inventario_statement(const NamedQueryRequest& request,
                                       const StatementContext& context);

// PESQUISA_CAMPO_DINAMICO_VENDA: vOutrasInformacoes is the whole statement.
std::string pesquisa_campo_dinamico_venda_statement(const NamedQueryRequest& request,
                                                    const StatementContext& context);

}  // namespace services::namedqueries
