#pragma once

// Sales orders: the order upload, the cancellation of a document, the
// order-history downloads and the quotation PDF document. The history lists
// are published with their JSON twins; their values are money texts
// ("1.234,50"), the operator and customer enter SQL quoted, and they write
// nothing. Their database errors, including those raised inside the ERP
// functions the statements call, reach the caller.

#include <cstdint>
#include <memory>
#include <string>

#include <boost/json/fwd.hpp>

#include "remote/method_values.h"
#include "transfer/ut_historico_itens.h"
#include "transfer/ut_historico_pedido.h"

namespace db {
class Dialect;
}

namespace remote {
class CallContext;
class MethodRegistry;
}  // namespace remote

namespace services {
struct ListSource;
}

namespace services::sales {

// Publishes CancelaPedido, GerarPDF, SincronizarPedido and the order-history
// downloads with their JSON twins. Call once at start-up; throws
// std::invalid_argument when a name is already taken.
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
bool CancelaPedido(remote::CallContext& context, const std::string& vTipo,
                   const std::string& vCodigo, const std::string& vSeq, const std::string& vStatus,
                   const std::string& vOperador, const std::string& vObservacao);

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
remote::Stream GerarPDF(remote::CallContext& context, const std::string& vTipoPedido,
                        const std::string& vCodigo, const std::string& vTipoRelatorio,
                        const std::string& vOperador, std::int64_t& Size);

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

// --- GetListaHistorico_Pedido ---------------------------------------------

// The operator's documents per customer (all its mobile customers, or
// customer `vCd_Cliente` when not empty), the five newest of each kind: the
// counter sales and budgets closed within the last
// QUANTIDADE_DIA_HISTORICO_PEDIDOS days (ERP parameter), counter sales
// without a recorded return value, each once per invoiced delivery or once
// on its own, and the open quotations not turned into budgets. Columns TIPO,
// CODIGO, SEQUENCIA, DATA, CD_CLIENTE, VALOR, VL_DEVOLUCAO, STATUS,
// VL_PRODUTO, VL_CONFERIDO, HISTORICO, NR_NOTA, NO_TRANSPORTADORA, DATA_NF
// and the per-customer number LINHA. No order over the kinds.
std::string GetListaHistorico_Pedido_statement(const db::Dialect& dialect,
                                               const std::string& vCd_Operador,
                                               const std::string& vCd_Cliente);

// What the list frame numbers (LINHA_SYNC) and pages: the rows of the
// statement above whose product value and value are above 0.
ListSource GetListaHistorico_Pedido_source(const db::Dialect& dialect,
                                           const std::string& vCd_Operador,
                                           const std::string& vCd_Cliente);

// The products of one listed document (`tipo` as listed; its first letter
// decides): without an invoice (`nr_nota` below 1) the document's own lines;
// with one, the invoice's lines, or the lines of the invoiced delivery when
// `delivered_integration` (ERP parameter AO_UTILIZA_INTEGRACAO_DURVO "S"),
// together with the returned lines. A kind without deliveries (an invoiced
// quotation) then gets its own lines. Columns CD_PRODUTO, NO_PRODUTO,
// QUANTIDADE, VL_UNITARIO, VL_TOTAL, QTD_DEVOLUCAO; a line of quantity 0 has
// no per-unit tax share. Throws db::InvalidSqlValue when `nr_nota` is not
// an integer.
std::string GetListaHistorico_Pedido_items_statement(const std::string& tipo,
                                                     const std::string& codigo,
                                                     const std::string& nr_nota,
                                                     bool delivered_integration);

// The documents of GetListaHistorico_Pedido_statement() on the list frame,
// each with its products. `vData` is not used; `vCd_Cliente` "null" means
// every customer. Every call first empties the session's memory of sent
// documents; a non-count call then remembers each document it sends, by
// kind, code and sequence.
std::unique_ptr<transfer::TListaHistorico_Pedido> GetListaHistorico_Pedido(
    remote::CallContext& context, const std::string& vData, const std::string& vCd_Operador,
    const std::string& vCd_Cliente, const std::string& vTipo, int vInicio, int vFim);

// --- GetListaHistorico_Itens ----------------------------------------------

// The lines of one remembered document still to deliver or returned, by
// product: for "Orçamento" (code and sequence) and "Venda balcão" (code), its
// simple lines and the components of its composed products; for any other
// kind, none. Columns CD_SEQUENCIA, CD_PRODUTO, CD_PRODUTO_ORIGINAL,
// NO_PRODUTO, QUANTIDADE, QTD_ENTREGAR, QTD_DEVOLUCAO, VL_UNITARIO.
std::string GetListaHistorico_Itens_statement(const std::string& tipo, const std::string& codigo,
                                              const std::string& sequencia);

// One element per document the session's last history download remembered,
// quotations left out, in the order they were sent, each with its lines from
// the statement above; nullptr when there is none (a new session, or after a
// count call). The three arguments are not used.
std::unique_ptr<transfer::TListaHistorico_Itens> GetListaHistorico_Itens(
    remote::CallContext& context, const std::string& vData, const std::string& vCd_Operador,
    const std::string& vCd_Cliente);

}  // namespace services::sales
