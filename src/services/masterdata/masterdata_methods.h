#pragma once

// Master-data downloads: customers, operators, modules, basic data, parameters
// and dynamic fields. Each GetListaXxx is published with its JSON twin by
// register_masterdata_methods(). `vTipo`, `vInicio` and `vFim` are as in
// services::ListRequest. Every method returns nullptr (nil) when there is no
// row; the caller owns the list. Database errors reach the caller.

#include <memory>
#include <string>

#include "transfer/ut_cliente.h"
#include "transfer/ut_dados_basico.h"
#include "transfer/ut_dinamico.h"
#include "transfer/ut_modulo.h"
#include "transfer/ut_operador.h"
#include "transfer/ut_parametro.h"

namespace db {
class Dialect;
}

namespace remote {
class CallContext;
class MethodRegistry;
}  // namespace remote

namespace services::masterdata {

// Publishes the master-data downloads with their JSON twins and lists
// Checa_Parametro, whose display-table argument cannot travel, as published but
// not callable remotely. Call once at start-up; throws std::invalid_argument
// when a name is already taken.
void register_masterdata_methods(remote::MethodRegistry& registry);

// The customers operator `vCd_Operador` may sell to (linked to the operator for
// mobile use) plus the final consumer named by the ERP parameter
// COD_CLIENTE_CONSUMIDOR, each with its addresses and contacts, CD_CLIENTE
// ascending. `vData` is not used. `vCd_Operador` must be a whole number (it
// enters one statement as a number): db::InvalidSqlValue otherwise, before
// anything runs.
std::unique_ptr<transfer::TListaCliente> GetListaCliente(remote::CallContext& context,
                                                         const std::string& vData,
                                                         const std::string& vCd_Operador,
                                                         const std::string& vTipo, int vInicio,
                                                         int vFim);

// Every active operator allowed on mobile devices, whoever asks, in the
// database's order: the password as the ERP's CRIPT returns it with the
// configured key (ServiceOptions::cript_key), the price table (the ERP
// parameter TAB_PRECO_UTIL when the operator has none) and the first principal
// stock of the operator's default company ("0" when none). In window mode every
// element also carries the ERP parameter AO_UTILIZA_GESTAO_AMBIENTAL. `vData`
// and `vCd_Operador` are not used.
std::unique_ptr<transfer::TListaOperador> GetListaOperador(remote::CallContext& context,
                                                           const std::string& vData,
                                                           const std::string& vCd_Operador,
                                                           const std::string& vTipo, int vInicio,
                                                           int vFim);

// Every pair of an active mobile operator and a mobile module, whoever asks,
// ordered by operator name and module description; ACESSO is "S" exactly when
// the operator may open the module. `vData` and `vCd_Operador` are not used.
std::unique_ptr<transfer::TListaModulo> GetListaModulo(remote::CallContext& context,
                                                       const std::string& vData,
                                                       const std::string& vCd_Operador,
                                                       const std::string& vTipo, int vInicio,
                                                       int vFim);

// The statement GetListaDadosBasico runs: today's date in the session's date
// format (DATA) and today plus the ERP parameter QUANTIDADE_DIA_SINCRONISMO
// days (0 when unset) as dd/mm/yyyy (DATA_CONTROLE). "Today" is the
// database's SYSDATE. The date arithmetic and the maskless TO_CHAR of a date
// come from `dialect`; Oracle gets the ERP's text unchanged.
std::string GetListaDadosBasico_statement(const db::Dialect& dialect);

// One element with the two dates. `vData` and `vCd_Operador` are not used.
std::unique_ptr<transfer::TListaDadosBasico> GetListaDadosBasico(remote::CallContext& context,
                                                                 const std::string& vData,
                                                                 const std::string& vCd_Operador);

// The statement GetListaParametro runs for `vModulo` (exact, case-sensitive):
// for "LOGISTICA" and "RESTAURANTE" a union of one row per parameter of the
// area (key and value, both null for a missing key; VL_COUVERT as an Oracle
// money text from `dialect`), for anything else one row with both columns null.
std::string GetListaParametro_statement(const db::Dialect& dialect, const std::string& vModulo);

// The parameters of area `vModulo`, one element per distinct row of
// GetListaParametro_statement().
std::unique_ptr<transfer::TListaParametro> GetListaParametro(remote::CallContext& context,
                                                             const std::string& vModulo);

// One element with four ERP parameters: AO_OBRIGA_DINAMICO_VENDA (whether the
// free fields of a sales order must be filled), the labels of the two free
// fields (NOME_CAMPO_DINAMICO_1_VENDAS, NOME_CAMPO_DINAMICO_2_VENDAS) and the
// product list's page size (QTD_PAGINACAO_PRODUTO_MOBILE); "" for an unset one.
// `vData` and `vCd_Operador` are not used.
std::unique_ptr<transfer::TListaDinamico> GetListaDinamico(remote::CallContext& context,
                                                           const std::string& vData,
                                                           const std::string& vCd_Operador);

}  // namespace services::masterdata
