#pragma once

#include <memory>
#include <string>

#include <boost/json/fwd.hpp>

#include "remote/call_context.h"
#include "transfer/ut_dados_basico.h"

namespace services::masterdata {

// The statement GetListaDadosBasico runs: today's date in the session's date
// format (DATA) and today plus the ERP parameter QUANTIDADE_DIA_SINCRONISMO
// days (0 when unset) as dd/mm/yyyy (DATA_CONTROLE). Oracle date arithmetic.
const std::string& dados_basico_statement();

// One element with the two dates. `vData` and `vCd_Operador` are not used.
// Database errors reach the caller. The caller owns the list.
std::unique_ptr<transfer::TListaDadosBasico> GetListaDadosBasico(remote::CallContext& context,
                                                                 const std::string& vData,
                                                                 const std::string& vCd_Operador);

// GetListaDadosBasico marshalled; JSON null for nil.
boost::json::value GetJSONListaDadosBasico(remote::CallContext& context, const std::string& vData,
                                           const std::string& vCd_Operador);

}  // namespace services::masterdata
