/*
 * Handles the order upload through the shared upload convention. Its callback writes each order of
 * the list through one OrderWriter on the given connection and returns the line logged on commit.
 * The writer's code is handed back only when the upload committed.
 */
#include <string>

#include "remote/call_context.h"
#include "services/common/upload/upload_convention.h"
#include "services/sales/order_writer.h"
#include "services/sales/sales_methods.h"
#include "transfer/ut_pedido.h"

namespace services::sales {

bool SincronizarPedido(remote::CallContext& context, const boost::json::value& JSONPedido,
                       std::int64_t& vCodigoRetorno) {
  static const upload::UploadTexts kTexts{"SincronizarPedido",
                                          "Criando variáveis para receber pedido do mobile...",
                                          "Lista Pedido não associada!"};
  std::int64_t code = 0;
  const bool committed = upload::run_upload<transfer::TListaPedido>(
      context, JSONPedido, kTexts,
      [&](db::Connection& connection, const transfer::TListaPedido& pedidos) {
        OrderWriter writer(context, connection);
        for (const auto& pedido : pedidos.FListaPedido) {
          // Null entries of the list are skipped.
          if (pedido) writer.write(*pedido);
        }
        // Read after the loop, so it is the code of the last document written; 0 gives an empty
        // commit line.
        code = writer.code();
        // The commit line names the last document written.
        return code != 0 ? writer.success_line() : std::string();
      });
  // A code is only worth returning when its document exists.
  vCodigoRetorno = committed ? code : 0;
  return committed;
}

}  // namespace services::sales
