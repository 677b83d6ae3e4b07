#pragma once

#include <memory>
#include <string>

#include <boost/json/fwd.hpp>

#include "transfer/ut_imagem_produto.h"

namespace remote {
class CallContext;
}

namespace services::catalog {

// GetListaImagem_Produto: one picture per product of the operator's catalogue
// (the newest non-deleted, normal-size, mobile-enabled IMAGEM_PRODUTO row), on
// the list download frame; only products with a picture row count and travel.
//
// Whenever the statement returns a row (count mode too), the operator's
// scratch folder Imagem_Mobile/<operator> is emptied of files and created.
// Each row's picture is copied there recompressed at quality 30 and sent in
// Base64 (FImagem); a missing file leaves FImagem empty; a picture that fails
// leaves FImagem empty and logs "Erro na imagem: " + path + " - " + message,
// and the other rows still travel. Count mode fills FQtd_Imagem.
// Database errors (and an operator code unfit for a folder name, PathRefused)
// reach the caller.
std::unique_ptr<transfer::TListaImagem_Produto> GetListaImagem_Produto(remote::CallContext& context,
                                                                       const std::string& vCd_Operador,
                                                                       const std::string& vTipo,
                                                                       int vInicio, int vFim);

// GetJSONListaImagem_Produto: the same list as its JSON envelope (JSON null for none).
boost::json::value GetJSONListaImagem_Produto(remote::CallContext& context, const std::string& vCd_Operador,
                                              const std::string& vTipo, int vInicio, int vFim);

}  // namespace services::catalog
