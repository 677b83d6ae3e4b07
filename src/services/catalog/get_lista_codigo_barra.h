#pragma once

#include <memory>
#include <string>

#include <boost/json/fwd.hpp>

#include "transfer/ut_codigo_barra.h"

namespace remote {
class CallContext;
}

namespace services::catalog {

// GetListaCodigo_Barra: the barcodes (the product's own, one unit a scan, and
// its packaging codes, QUANTIDADE units a scan) of the products waiting in
// open, not cancelled goods-in entries, on the list download frame. Tied to
// no operator: `vData` and `vCd_Operador` are ignored. nullptr when there is
// none. Database errors reach the caller.
std::unique_ptr<transfer::TListaCodigo_Barra> GetListaCodigo_Barra(remote::CallContext& context,
    const std::string& vData, const std::string& vCd_Operador, const std::string& vTipo,
    int vInicio, int vFim);

// GetJSONListaCodigo_Barra: the same list as its JSON envelope (JSON null for none).
boost::json::value GetJSONListaCodigo_Barra(remote::CallContext& context, const std::string& vData,
    const std::string& vCd_Operador, const std::string& vTipo, int vInicio, int vFim);

}  // namespace services::catalog
