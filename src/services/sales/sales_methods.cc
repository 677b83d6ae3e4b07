#include "services/sales/sales_methods.h"

#include <cstdint>

#include "remote/method_registry.h"
#include "remote/method_values.h"
#include "services/common/list_methods.h"
#include "services/sales/gerar_pdf.h"

namespace services::sales {

using remote::arg::int32;
using remote::arg::int64;
using remote::arg::text;

void register_sales_methods(remote::MethodRegistry& registry) {
  registry.add("GerarPDF",
               {text("vTipoPedido"), text("vCodigo"), text("vTipoRelatorio"), text("vOperador"),
                int64("Size").as_out()},
               remote::result::stream,
               [](remote::CallContext& context, const std::string& vTipoPedido, const std::string& vCodigo,
                  const std::string& vTipoRelatorio, const std::string& vOperador, std::int64_t& Size) {
                 return GerarPDF(context, vTipoPedido, vCodigo, vTipoRelatorio, vOperador, Size);
               });
  add_list<&GetListaHistorico_Pedido>(registry, "Historico_Pedido",
                                      {text("vData"), text("vCd_Operador"), text("vCd_Cliente"), text("vTipo"),
                                       int32("vInicio"), int32("vFim")});
  add_list<&GetListaHistorico_Itens>(registry, "Historico_Itens",
                                     {text("vData"), text("vCd_Operador"), text("vCd_Cliente")});
}

}  // namespace services::sales
