#pragma once

#include <memory>
#include <string>

#include <boost/json/fwd.hpp>

#include "transfer/ut_servico.h"

namespace remote {
class CallContext;
}

namespace services::catalog {

// GetListaServico: the services of the price indices enabled for the
// operator, each with its index's price for the insurer that PARAMETROS names
// in CD_SEGURADORA_PARTICULAR, by index and service name, on the list
// download frame. `vData` is ignored. nullptr when there is none. Database
// errors reach the caller.
std::unique_ptr<transfer::TListaServico> GetListaServico(remote::CallContext& context,
    const std::string& vData, const std::string& vCd_Operador, const std::string& vTipo,
    int vInicio, int vFim);

// GetJSONListaServico: the same list as its JSON envelope (JSON null for none).
boost::json::value GetJSONListaServico(remote::CallContext& context, const std::string& vData,
    const std::string& vCd_Operador, const std::string& vTipo, int vInicio, int vFim);

}  // namespace services::catalog
