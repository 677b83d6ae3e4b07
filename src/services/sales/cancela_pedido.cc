/*
 * Runs the ERP's cancellation procedure for one document and turns its outcome into a true or
 * false answer with one log line. An error text in the procedure's output and a refused call both
 * end up in the same error string, so a single check decides the result.
 */
#include "services/sales/sales_methods.h"

#include "db/connection.h"
#include "db/database_error.h"
#include "remote/call_context.h"

namespace services::sales {

namespace {

// The position of the output parameter that carries the procedure's error text, read after the
// call returns.
constexpr int kErrorPosition = 6;

}  // namespace

bool CancelaPedido(remote::CallContext& context, const std::string& vTipo,
                   const std::string& vCodigo, const std::string& vSeq, const std::string& vStatus,
                   const std::string& vOperador, const std::string& vObservacao) {
  std::string error;
  try {
    const db::ProcedureResult result = context.connection().call_procedure(
        "PCK_GESTAO_WEB", "P_CANCELA_PEDIDO",
        {vTipo, vCodigo, vSeq, vStatus, vObservacao, vOperador});
    error = result.output_text(kErrorPosition);
  } catch (const db::DatabaseError& failure) {
    error = failure.what();
  } catch (const db::InvalidSqlValue& failure) {
    error = failure.what();
  }
  if (!error.empty()) {
    context.log("Erro: CancelaPedido - " + error);
    return false;
  }
  context.log("Cancelando pedido: Tipo: " + vTipo + " - Código: " + vCodigo);
  return true;
}

}  // namespace services::sales
