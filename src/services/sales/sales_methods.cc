#include "services/sales/sales_methods.h"

#include <cstdint>

#include "remote/method_registry.h"
#include "remote/method_values.h"
#include "services/sales/cancela_pedido.h"
#include "services/sales/gerar_pdf.h"
#include "services/sales/sincronizar_pedido.h"

namespace services::sales {

using remote::arg::int64;
using remote::arg::json;
using remote::arg::text;

void register_sales_methods(remote::MethodRegistry& registry) {
  registry.add("CancelaPedido",
               {text("vTipo"), text("vCodigo"), text("vSeq"), text("vStatus"), text("vOperador"),
                text("vObservacao")},
               remote::result::boolean,
               [](remote::CallContext& context, const std::string& vTipo, const std::string& vCodigo,
                  const std::string& vSeq, const std::string& vStatus, const std::string& vOperador,
                  const std::string& vObservacao) {
                 return CancelaPedido(context, vTipo, vCodigo, vSeq, vStatus, vOperador, vObservacao);
               });
  registry.add("GerarPDF",
               {text("vTipoPedido"), text("vCodigo"), text("vTipoRelatorio"), text("vOperador"),
                int64("Size").as_out()},
               remote::result::stream,
               [](remote::CallContext& context, const std::string& vTipoPedido, const std::string& vCodigo,
                  const std::string& vTipoRelatorio, const std::string& vOperador, std::int64_t& Size) {
                 return GerarPDF(context, vTipoPedido, vCodigo, vTipoRelatorio, vOperador, Size);
               });
  registry.add("SincronizarPedido", {json("JSONPedido"), int64("vCodigoRetorno").as_out()}, remote::result::boolean,
               [](remote::CallContext& context, const boost::json::value& JSONPedido, std::int64_t& vCodigoRetorno) {
                 return SincronizarPedido(context, JSONPedido, vCodigoRetorno);
               });
}

}  // namespace services::sales
