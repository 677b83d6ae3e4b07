#pragma once

#include <memory>
#include <string>

#include <boost/json/fwd.hpp>

#include "remote/call_context.h"
#include "transfer/ut_dinamico.h"

namespace services::masterdata {

// One element with four ERP parameters: AO_OBRIGA_DINAMICO_VENDA (whether the
// free fields of a sales order must be filled), the labels of the two free
// fields (NOME_CAMPO_DINAMICO_1_VENDAS, NOME_CAMPO_DINAMICO_2_VENDAS) and the
// product list's page size (QTD_PAGINACAO_PRODUTO_MOBILE); "" for an unset one.
// `vData` and `vCd_Operador` are not used. Database errors reach the caller.
// The caller owns the list.
std::unique_ptr<transfer::TListaDinamico> GetListaDinamico(remote::CallContext& context,
                                                           const std::string& vData,
                                                           const std::string& vCd_Operador);

// GetListaDinamico marshalled; JSON null for nil.
boost::json::value GetJSONListaDinamico(remote::CallContext& context, const std::string& vData,
                                        const std::string& vCd_Operador);

}  // namespace services::masterdata
