/*
 * Maps each RetornaSelect key to its statement builder and assembles the statement for one call.
 * named_query_keys holds the table as a function-local static built on first use.
 * retorna_select_statement walks that table, calls the builder of the first matching name, and
 * appends the request's vWhere to the result.
 */
#include "services/namedqueries/named_query_catalog.h"

#include "services/namedqueries/agenda_inventory_keys.h"
#include "services/namedqueries/order_history_keys.h"
#include "services/namedqueries/order_item_keys.h"
#include "services/namedqueries/restaurant_keys.h"
#include "services/namedqueries/sales_dashboard_keys.h"
#include "services/namedqueries/service_booking_keys.h"

namespace services::namedqueries {

const std::vector<NamedQueryKey>& named_query_keys() {
  // The function-local static is initialised once, thread-safe since C++11. It is returned by
  // reference, so callers never copy the table.
  static const std::vector<NamedQueryKey> keys = {
      {"AGENDA_RESIDUO", agenda_residuo_statement},
      {"AGENDA_RECICLADO", agenda_reciclado_statement},
      {"HISTORICO_PEDIDO_CLIENTE", historico_pedido_cliente_statement},
      {"HISTORICO_PEDIDO_OPERADOR", historico_pedido_operador_statement},
      {"HISTORICO_PEDIDO_OPERADOR_ITENS", historico_pedido_operador_itens_statement},
      {"HISTORICO_PEDIDO_OPERADOR_ITENS_DEVOLVIDO",
       historico_pedido_operador_itens_devolvido_statement},
      {"HISTORICO_PEDIDO_OPERADOR_ITENS_RESTANTE",
       historico_pedido_operador_itens_restante_statement},
      {"IMPOSTO_PEDIDO_COTACAO", imposto_pedido_cotacao_statement},
      {"INVENTARIO", inventario_statement},
      {"ITENS_INVENTARIO", itens_inventario_statement},
      {"DASHBOARD_META_OPERADOR_TOTAL", dashboard_meta_operador_total_statement},
      {"DASHBOARD_META_OPERADOR_CATEGORIA", dashboard_meta_operador_categoria_statement},
      {"DASHBOARD_META_OPERADOR_ACOMPANHAMENTO", dashboard_meta_operador_acompanhamento_statement},
      {"PESQUISA_CAMPO_DINAMICO_VENDA", pesquisa_campo_dinamico_venda_statement},
      {"CONSUMO_COMANDA", consumo_comanda_statement},
      {"CONSUMO_COMANDA_TOTAL", consumo_comanda_total_statement},
      {"PARAMETRO_VL_COUVERT", parametro_vl_couvert_statement},
      {"APROPRIACAO_SERVICO_ONLINE", apropriacao_servico_online_statement},
      {"APROPRIACAO_SERVICO_ONLINE_EQUIPAMENTO", apropriacao_servico_online_equipamento_statement},
  };
  return keys;
}

std::string retorna_select_statement(const NamedQueryRequest& request,
                                     const StatementContext& context) {
  std::string statement;
  // This is a linear search and the first equal name wins. A duplicate name further down would
  // never be reached.
  for (const NamedQueryKey& key : named_query_keys()) {
    if (request.vTipo == key.name) {
      statement = key.statement(request, context);
      break;
    }
  }
  // For an unknown key the statement stays empty and the result is vWhere alone. For example,
  // vTipo "X" with vWhere "SELECT 1 FROM DUAL" gives "SELECT 1 FROM DUAL".
  return statement + request.vWhere;
}

}  // namespace services::namedqueries
