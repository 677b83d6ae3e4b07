#include "services/sales/sales_methods.h"

#include "remote/method_registry.h"

namespace services::sales {

void register_sales_methods(remote::MethodRegistry& registry) {
  using remote::arg::int64;
  using remote::arg::json;
  using remote::arg::text;
  registry.add("CancelaPedido",
               {text("vTipo"), text("vCodigo"), text("vSeq"), text("vStatus"), text("vOperador"), text("vObservacao")},
               remote::result::boolean, &CancelaPedido);
  registry.add("GerarPDF",
               {text("vTipoPedido"), text("vCodigo"), text("vTipoRelatorio"), text("vOperador"),
                int64("Size").as_out()},
               remote::result::stream, &GerarPDF);
  registry.add("SincronizarPedido", {json("JSONPedido"), int64("vCodigoRetorno").as_out()}, remote::result::boolean,
               &SincronizarPedido);
}

}  // namespace services::sales
