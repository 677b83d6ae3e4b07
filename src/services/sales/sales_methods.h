#pragma once

// Sales orders: the quotation PDF and the order-history downloads. The
// history lists are published with their JSON twins; their values are money
// texts ("1.234,50") and the operator and customer enter SQL quoted. Database
// errors, including those raised inside the ERP functions the statements
// call, reach the caller; nothing is written.

#include <memory>
#include <string>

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

// Publishes GerarPDF and the order-history downloads with their JSON twins.
// Call once at start-up; throws std::invalid_argument when a name is taken.
void register_sales_methods(remote::MethodRegistry& registry);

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
std::string GetListaHistorico_Pedido_statement(const db::Dialect& dialect, const std::string& vCd_Operador,
                                               const std::string& vCd_Cliente);

// What the list frame numbers (LINHA_SYNC) and pages: the rows of the
// statement above whose product value and value are above 0.
ListSource GetListaHistorico_Pedido_source(const db::Dialect& dialect, const std::string& vCd_Operador,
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
std::string GetListaHistorico_Pedido_items_statement(const std::string& tipo, const std::string& codigo,
                                                     const std::string& nr_nota, bool delivered_integration);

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
std::unique_ptr<transfer::TListaHistorico_Itens> GetListaHistorico_Itens(remote::CallContext& context,
                                                                         const std::string& vData,
                                                                         const std::string& vCd_Operador,
                                                                         const std::string& vCd_Cliente);

}  // namespace services::sales
