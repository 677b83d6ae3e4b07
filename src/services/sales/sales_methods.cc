/*
 * Registers the sales methods with the remote registry. Each entry gives the method's name, its
 * parameters in call order with their wire types, the result kind and the handler. Size and
 * vCodigoRetorno are marked as out parameters, which their handlers fill. The two history lists go
 * through add_list, which takes the list function as a template argument.
 */
#include "services/sales/sales_methods.h"

#include "remote/method_registry.h"
#include "services/common/list_methods.h"

namespace services::sales {

void register_sales_methods(remote::MethodRegistry& registry) {
  using remote::arg::int32;
  using remote::arg::int64;
  using remote::arg::json;
  using remote::arg::text;
  registry.add("CancelaPedido",
               {text("vTipo"), text("vCodigo"), text("vSeq"), text("vStatus"), text("vOperador"),
                text("vObservacao")},
               remote::result::boolean, &CancelaPedido);
  // The result is a stream; the byte count travels back through the out parameter Size.
  registry.add("GerarPDF",
               {text("vTipoPedido"), text("vCodigo"), text("vTipoRelatorio"), text("vOperador"),
                int64("Size").as_out()},
               remote::result::stream, &GerarPDF);
  registry.add("SincronizarPedido", {json("JSONPedido"), int64("vCodigoRetorno").as_out()},
               remote::result::boolean, &SincronizarPedido);
  add_list<&GetListaHistorico_Pedido>(registry, "Historico_Pedido",
                                      {text("vData"), text("vCd_Operador"), text("vCd_Cliente"),
                                       text("vTipo"), int32("vInicio"), int32("vFim")});
  add_list<&GetListaHistorico_Itens>(registry, "Historico_Itens",
                                     {text("vData"), text("vCd_Operador"), text("vCd_Cliente")});
}

}  // namespace services::sales
