#pragma once

#include <memory>
#include <string>

#include <boost/json/fwd.hpp>

#include "transfer/ut_produto.h"

namespace remote {
class CallContext;
}

namespace services::catalog {

// GetListaProduto: the active, mobile-enabled products of the operator's
// groups that have a stock row in the operator's warehouse, by product code,
// on the list download frame. Price and cost default to 0, the minimum
// quantity to 1, negative stock reads 0. `vData` is ignored. nullptr when
// there is no product. Database errors reach the caller.
std::unique_ptr<transfer::TListaProduto> GetListaProduto(remote::CallContext& context,
                                                         const std::string& vData,
                                                         const std::string& vCd_Operador,
                                                         const std::string& vTipo, int vInicio,
                                                         int vFim);

// GetJSONListaProduto: the same list as its JSON envelope (JSON null for none).
boost::json::value GetJSONListaProduto(remote::CallContext& context, const std::string& vData,
                                       const std::string& vCd_Operador, const std::string& vTipo,
                                       int vInicio, int vFim);

}  // namespace services::catalog
