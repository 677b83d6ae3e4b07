#include "services/sales/sincronizar_pedido.h"

#include <memory>

#include <boost/json/value.hpp>

#include "remote/call_context.h"
#include "services/common/upload/upload_convention.h"
#include "services/sales/order_writer.h"
#include "transfer/envelope_reader.h"
#include "transfer/ut_pedido.h"

namespace services::sales {

bool SincronizarPedido(remote::CallContext& context, const boost::json::value& JSONPedido,
                       std::int64_t& vCodigoRetorno) {
  std::unique_ptr<transfer::TListaPedido> pedidos;
  std::int64_t code = 0;
  upload::UploadSteps steps;
  steps.method_name = "SincronizarPedido";
  steps.preparing_line = "Criando variáveis para receber pedido do mobile...";
  steps.missing_message = "Lista Pedido não associada!";
  steps.convert = [&] {
    pedidos = transfer::from_json<transfer::TListaPedido>(JSONPedido);
    return pedidos != nullptr;
  };
  steps.write = [&](db::Connection& connection) {
    OrderWriter writer(context, connection);
    for (const auto& pedido : pedidos->FListaPedido) {
      if (!pedido) continue;
      writer.write(*pedido);
      code = writer.code();
    }
    // The commit line names the last document, known only now.
    steps.success_lines = {"Processo Finalizado.", "----------------------------"};
    if (writer.code() != 0) steps.success_lines.insert(steps.success_lines.begin(), writer.success_line());
  };
  const bool committed = upload::run_upload(context, steps);
  vCodigoRetorno = committed ? code : 0;
  return committed;
}

}  // namespace services::sales
