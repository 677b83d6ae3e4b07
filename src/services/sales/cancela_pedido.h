#pragma once

#include <string>

namespace remote {
class CallContext;
}

namespace services::sales {

// CancelaPedido: has the ERP cancel a document (PCK_GESTAO_WEB.P_CANCELA_PEDIDO
// with, by position, vTipo, vCodigo, vSeq, vStatus, vObservacao, vOperador;
// the observation comes before the operator) and reports its verdict.
// True when the procedure's error output comes back empty, with the line
// "Cancelando pedido: Tipo: <vTipo> - Código: <vCodigo>"; False with
// "Erro: CancelaPedido - <text>" when it names an error or when the database
// refuses the call (a database error is caught, not sent to the device). No
// transaction: the ERP's call is one statement and commits on its own. Empty
// arguments reach the procedure as NULL.
bool CancelaPedido(remote::CallContext& context, const std::string& vTipo, const std::string& vCodigo,
                   const std::string& vSeq, const std::string& vStatus, const std::string& vOperador,
                   const std::string& vObservacao);

}  // namespace services::sales
