#pragma once

#include <memory>
#include <string>

#include <boost/json/fwd.hpp>

#include "remote/call_context.h"
#include "transfer/ut_operador.h"

namespace services::masterdata {

// Every active operator allowed on mobile devices, whoever asks, in the
// database's order: the password as the ERP's CRIPT returns it with the
// configured key (ServiceOptions::cript_key), the price table (the ERP
// parameter TAB_PRECO_UTIL when the operator has none) and the first principal
// stock of the operator's default company ("0" when none). In window mode every
// element also carries the ERP parameter AO_UTILIZA_GESTAO_AMBIENTAL.
// `vTipo`, `vInicio`, `vFim` as in services::ListRequest; nullptr when there is
// no row. `vData` and `vCd_Operador` are not used. Database errors reach the
// caller. The caller owns the list.
std::unique_ptr<transfer::TListaOperador> GetListaOperador(remote::CallContext& context,
                                                           const std::string& vData,
                                                           const std::string& vCd_Operador,
                                                           const std::string& vTipo, int vInicio,
                                                           int vFim);

// GetListaOperador marshalled; JSON null for nil.
boost::json::value GetJSONListaOperador(remote::CallContext& context, const std::string& vData,
                                        const std::string& vCd_Operador, const std::string& vTipo,
                                        int vInicio, int vFim);

}  // namespace services::masterdata
