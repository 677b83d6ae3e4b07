#pragma once

#include <memory>
#include <string>

#include <boost/json/fwd.hpp>

#include "remote/call_context.h"
#include "transfer/ut_parametro.h"

namespace services::masterdata {

// The statement GetListaParametro runs for `vModulo` (exact, case-sensitive):
// for "LOGISTICA" and "RESTAURANTE" a union of one row per parameter of the
// area (key and value, both null for a missing key; VL_COUVERT as an Oracle
// money text), for anything else one row with both columns null.
std::string parametro_statement(const std::string& vModulo);

// The parameters of area `vModulo`, one element per distinct row of
// parametro_statement(). Database errors reach the caller. The caller owns the
// list.
std::unique_ptr<transfer::TListaParametro> GetListaParametro(remote::CallContext& context,
                                                             const std::string& vModulo);

// GetListaParametro marshalled; JSON null for nil.
boost::json::value GetJSONListaParametro(remote::CallContext& context, const std::string& vModulo);

}  // namespace services::masterdata
