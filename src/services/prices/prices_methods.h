#pragma once

// Prices, stock and commercial terms: what the sales app needs to price and
// check an order on the device. Each GetListaXxx is published with its JSON
// twin by register_prices_methods(). `vTipo`, `vInicio` and `vFim` are as in
// services::ListRequest; the operator code always enters SQL quoted. Every
// method returns nullptr (nil) when there is no row; the caller owns the
// list. Database errors, including those raised inside the ERP functions the
// statements call, reach the caller; nothing is written.

#include <memory>
#include <string>
#include <vector>

#include "services/common/plain_list.h"
#include "transfer/ut_contrato_produto.h"
#include "transfer/ut_escalonado.h"
#include "transfer/ut_estoque.h"
#include "transfer/ut_pagamento.h"
#include "transfer/ut_status_cancela.h"
#include "transfer/ut_tabela_preco.h"

namespace db {
class Dialect;
struct CallArgument;
}  // namespace db

namespace remote {
class CallContext;
class MethodRegistry;
}  // namespace remote

namespace services::prices {

// Publishes the six lists with their JSON twins, all with the standard five
// arguments. Call once at start-up; throws std::invalid_argument when a name
// is already taken.
void register_prices_methods(remote::MethodRegistry& registry);

// --- GetListaTabela_Preco -------------------------------------------------

// What the price-table statement needs to know of the operator who asks.
struct PriceTableViewer {
  std::string supervisao;       // exactly "N": a plain operator
  std::string nivel_aprovacao;  // a supervisor's approval level; empty counts as 0
  std::string cd_categoria;     // empty matches no table
};

// The operator row GetListaTabela_Preco reads first.
std::string GetListaTabela_Preco_operator_statement(const std::string& vCd_Operador);

// The price tables valid on `today` (the host's date, dd/mm/yyyy; the open
// end of a table is taken as 360 days from now) for invoices, of the
// viewer's category, that the viewer may apply: a plain operator those not
// marked for supervision, a supervisor those up to its approval level; none
// unless the ERP parameter AO_UTILIZA_TABELA_PRECO is "S". By table item.
// Throws db::InvalidSqlValue when the approval level is not a number.
std::string GetListaTabela_Preco_statement(const db::Dialect& dialect, const std::string& today,
                                           const PriceTableViewer& viewer);

// Logs "Inicializando tabela preço - Data: " + vData first. An operator that
// OPERADOR does not hold gets nullptr.
std::unique_ptr<transfer::TListaTabela_Preco> GetListaTabela_Preco(remote::CallContext& context,
                                                                   const std::string& vData,
                                                                   const std::string& vCd_Operador,
                                                                   const std::string& vTipo,
                                                                   int vInicio, int vFim);

// --- GetListaEscalonado ---------------------------------------------------

// The active products of the operator's groups that have quantity tiers, by code.
std::string GetListaEscalonado_statement(const std::string& vCd_Operador);

// The arguments of PCK_VENDA.F_CALCULA_VENDA_PRODUTO for a tier row: the
// product with its margin less the tier's percentage (`on_margin`, tiers of
// TIPO_DESCONTO 'M'), or with its margin and the percentage taken off the
// sale price; the third argument NULL and the company of the tier row (else
// operator 1's default company) by name.
std::vector<db::CallArgument> tier_price_arguments(bool on_margin);

// The tiers of one product by minimum quantity: each ends one unit below the
// next one's minimum, the last at 999999; the unit price comes from the two
// price calls (tier_price_arguments() in the connection's dialect), 0 when
// it is null.
std::string GetListaEscalonado_tier_statement(const std::string& margin_price_call,
                                              const std::string& sale_price_call,
                                              const std::string& cd_produto);

// `vData` is not used. Count mode runs no tier statement.
std::unique_ptr<transfer::TListaEscalonado> GetListaEscalonado(remote::CallContext& context,
                                                               const std::string& vData,
                                                               const std::string& vCd_Operador,
                                                               const std::string& vTipo,
                                                               int vInicio, int vFim);

// --- GetListaEstoque ------------------------------------------------------

// The stock (negative as 0) of the active products of the operator's groups
// that have a stock row in the operator's warehouse, by product name.
// `vData` is not used.
extern const PlainList<transfer::TListaEstoque> GetListaEstoque;

// --- GetListaPagamento ----------------------------------------------------

// The operator's default company (ID of OPERADOR_EMPRESA with PADRAO 'S').
std::string GetListaPagamento_company_statement(const std::string& vCd_Operador);

// Payment forms not expired, with their types of company `company_id`: the
// forms set apart for each of the operator's customers and the walk-in
// customer, and the forms with their types for everybody (empty customer);
// by form name, then type name. An empty company gives no row.
std::string GetListaPagamento_statement(const db::Dialect& dialect, const std::string& vCd_Operador,
                                        const std::string& company_id);

// `vData` is not used.
std::unique_ptr<transfer::TListaPagamento> GetListaPagamento(remote::CallContext& context,
                                                             const std::string& vData,
                                                             const std::string& vCd_Operador,
                                                             const std::string& vTipo, int vInicio,
                                                             int vFim);

// --- GetListaContratoProduto ----------------------------------------------

// The items of the contracts in force today of the operator's customers
// (their own contracts, and the standard contracts assigned to them, one row
// per customer): products and services unless inactive (an item whose
// product or service is gone is sent), account classes, and groups that
// exist; by contract number.
std::string GetListaContratoProduto_statement(const std::string& vCd_Operador);

// `vData` is not used.
std::unique_ptr<transfer::TListaContratoProduto> GetListaContratoProduto(
    remote::CallContext& context, const std::string& vData, const std::string& vCd_Operador,
    const std::string& vTipo, int vInicio, int vFim);

// --- GetListaStatusCancela ------------------------------------------------

// Every reason for cancelling an order, by name.
std::string GetListaStatusCancela_statement();

// Logs "Inicializando status cancela - Data: " + vData first. `vCd_Operador`
// is not used: the reasons are the same for everybody.
std::unique_ptr<transfer::TListaStatusCancela> GetListaStatusCancela(
    remote::CallContext& context, const std::string& vData, const std::string& vCd_Operador,
    const std::string& vTipo, int vInicio, int vFim);

}  // namespace services::prices
