#include "services/sales/cancela_pedido.h"

#include <optional>

#include "db/connection.h"
#include "db/database_error.h"
#include "remote/call_context.h"
#include "services/sales/procedure_output.h"

namespace services::sales {

namespace {

constexpr int kErrorPosition = 6;

// Empty text is NULL, as Oracle reads ''.
db::Param value_or_null(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

bool CancelaPedido(remote::CallContext& context, const std::string& vTipo, const std::string& vCodigo,
                   const std::string& vSeq, const std::string& vStatus, const std::string& vOperador,
                   const std::string& vObservacao) {
  std::string error;
  try {
    const db::ProcedureResult result = context.connection().call_procedure(
        "PCK_GESTAO_WEB", "P_CANCELA_PEDIDO",
        {value_or_null(vTipo), value_or_null(vCodigo), value_or_null(vSeq), value_or_null(vStatus),
         value_or_null(vObservacao), value_or_null(vOperador)});
    error = output_text(result, kErrorPosition);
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
