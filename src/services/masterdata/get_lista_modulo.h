#pragma once

#include <memory>
#include <string>

#include <boost/json/fwd.hpp>

#include "remote/call_context.h"
#include "transfer/ut_modulo.h"

namespace services::masterdata {

// Every pair of an active mobile operator and a mobile module, whoever asks,
// ordered by operator name and module description; ACESSO is "S" exactly when
// the operator may open the module. `vTipo`, `vInicio`, `vFim` as in
// services::ListRequest; nullptr when there is no row. `vData` and
// `vCd_Operador` are not used. Database errors reach the caller. The caller
// owns the list.
std::unique_ptr<transfer::TListaModulo> GetListaModulo(remote::CallContext& context,
                                                       const std::string& vData,
                                                       const std::string& vCd_Operador,
                                                       const std::string& vTipo, int vInicio,
                                                       int vFim);

// GetListaModulo marshalled; JSON null for nil.
boost::json::value GetJSONListaModulo(remote::CallContext& context, const std::string& vData,
                                      const std::string& vCd_Operador, const std::string& vTipo,
                                      int vInicio, int vFim);

}  // namespace services::masterdata
