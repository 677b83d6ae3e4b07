#pragma once

// Sales orders: the order upload, the cancellation of a document and the
// quotation PDF document.

#include <cstdint>
#include <string>

#include <boost/json/fwd.hpp>

#include "remote/method_values.h"

namespace remote {
class CallContext;
class MethodRegistry;
}  // namespace remote

namespace services::sales {

// Publishes CancelaPedido, GerarPDF and SincronizarPedido. Call once at start-up.
void register_sales_methods(remote::MethodRegistry& registry);

// CancelaPedido: has the ERP cancel a document (PCK_GESTAO_WEB.P_CANCELA_PEDIDO
// with, by position, vTipo, vCodigo, vSeq, vStatus, vObservacao, vOperador;
// the observation comes before the operator) and reports its verdict.
// True when the procedure's error output (position 6) comes back empty, with
// the line "Cancelando pedido: Tipo: <vTipo> - Código: <vCodigo>"; False with
// "Erro: CancelaPedido - <text>" when it names an error or when the database
// refuses the call (db::DatabaseError and db::InvalidSqlValue are caught, not
// sent to the device). No transaction: the ERP's call is one statement and
// commits on its own. Empty arguments reach the procedure as NULL.
bool CancelaPedido(remote::CallContext& context, const std::string& vTipo, const std::string& vCodigo,
                   const std::string& vSeq, const std::string& vStatus, const std::string& vOperador,
                   const std::string& vObservacao);

// GerarPDF: the quotation `vCodigo` as a PDF document. The file is written as
// "Operador_" + vOperador + "_Cotacao.pdf" in the "Relatorio" folder of the
// program folder (created when missing; an older file of that name is
// replaced); the result is the bytes this call wrote and `Size` their count.
// `vTipoPedido` and `vTipoRelatorio` are accepted and not used.
//
// A code that matches no quotation still gives a document, with empty header
// fields and no rows. Two calls for the same operator at once each get their
// own document; the file ends up holding one of them, whole.
//
// Errors reach the caller: PathRefused when `vOperador` could lead out
// of the folder (nothing is written), db::InvalidSqlValue when `vCodigo` is
// not an integer, db::DatabaseError, std::filesystem::filesystem_error,
// std::runtime_error from the PDF writer.
remote::Stream GerarPDF(remote::CallContext& context, const std::string& vTipoPedido, const std::string& vCodigo,
                        const std::string& vTipoRelatorio, const std::string& vOperador, std::int64_t& Size);

// SincronizarPedido: writes the documents of a marshalled TListaPedido into
// the ERP, all in one transaction: for each document the header (a new one
// through PCK_GESTAO_WEB.P_GERA_PEDIDO, an existing one by updating its
// payment terms or, for a quotation sent with FStatus "E", its status, with a
// notice to the mobile users), its product and service items, the surcharge
// grid, the taxes, the recalculated totals, the due dates and, when asked, the
// closing. vCodigoRetorno is set to the last document's code (64 bits).
//
// Follows the upload convention (services/common/upload): JSON that does not
// convert logs "SincronizarPedido - Erro:..." and throws
// remote::OperationAborted; JSON null logs "Lista Pedido não associada!" and
// returns false. True only when everything was committed. The call is rolled
// back and answers False, with vCodigoRetorno 0, when any statement fails,
// when a device number is not a decimal, when a document's kind is none of
// "C", "V", "S", "O", or when the ERP refuses the header of any document of
// the call ("Erro ao gerar <name>: <text>"): one refused document keeps the
// whole call from being written. An item or service the ERP refuses is
// logged ("Erro ao inserir produto : ..." / "Erro ao inserir serviço : ...")
// and left out; the document is written without it.
//
// A document sent again after a lost reply, without the code the first reply
// carried, is created a second time: nothing identifies a resent document.
bool SincronizarPedido(remote::CallContext& context, const boost::json::value& JSONPedido,
                       std::int64_t& vCodigoRetorno);

}  // namespace services::sales
