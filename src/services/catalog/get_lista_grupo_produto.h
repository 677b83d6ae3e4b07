#pragma once

#include <memory>
#include <string>

#include <boost/json/fwd.hpp>

#include "transfer/ut_grupo_produto.h"

namespace remote {
class CallContext;
}

namespace services::catalog {

// GetListaGrupo_Produto: the distinct groups of the operator's active products
// that have a stock row in the operator's warehouse, by group name, on the
// list download frame. `vData` is ignored. nullptr when there is none.
// Database errors reach the caller.
std::unique_ptr<transfer::TListaGrupo_Produto> GetListaGrupo_Produto(remote::CallContext& context,
    const std::string& vData, const std::string& vCd_Operador, const std::string& vTipo,
    int vInicio, int vFim);

// GetJSONListaGrupo_Produto: the same list as its JSON envelope (JSON null for none).
boost::json::value GetJSONListaGrupo_Produto(remote::CallContext& context, const std::string& vData,
    const std::string& vCd_Operador, const std::string& vTipo, int vInicio, int vFim);

}  // namespace services::catalog
