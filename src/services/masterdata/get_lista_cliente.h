#pragma once

#include <memory>
#include <string>

#include <boost/json/fwd.hpp>

#include "remote/call_context.h"
#include "transfer/ut_cliente.h"

namespace services::masterdata {

// The customers operator `vCd_Operador` may sell to (linked to the operator for
// mobile use) plus the final consumer named by the ERP parameter
// COD_CLIENTE_CONSUMIDOR, each with its addresses and contacts, CD_CLIENTE
// ascending; `vTipo`, `vInicio` and `vFim` as in services::ListRequest.
// nullptr when there is no row. `vData` is not used.
//
// `vCd_Operador` must be a whole number (it enters one statement as a number):
// db::InvalidSqlValue otherwise, before anything runs. Database errors reach
// the caller. The caller owns the list.
std::unique_ptr<transfer::TListaCliente> GetListaCliente(remote::CallContext& context,
                                                         const std::string& vData,
                                                         const std::string& vCd_Operador,
                                                         const std::string& vTipo, int vInicio,
                                                         int vFim);

// GetListaCliente marshalled; JSON null for nil.
boost::json::value GetJSONListaCliente(remote::CallContext& context, const std::string& vData,
                                       const std::string& vCd_Operador, const std::string& vTipo,
                                       int vInicio, int vFim);

}  // namespace services::masterdata
