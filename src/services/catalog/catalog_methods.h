#pragma once

// The product catalogue lists of the sales app: products, product groups,
// product pictures, goods-in barcodes and priced services. Each GetListaXxx is
// published with its JSON twin by register_catalog_methods(). `vTipo`,
// `vInicio` and `vFim` are as in services::ListRequest; none of the lists
// filters by date, so `vData` is ignored; where the operator is used it enters
// quoted. Every method returns nullptr (nil) when there is no row; the caller
// owns the list. Database errors reach the caller.

#include <memory>
#include <string>

#include "services/common/plain_list.h"
#include "transfer/ut_codigo_barra.h"
#include "transfer/ut_grupo_produto.h"
#include "transfer/ut_imagem_produto.h"
#include "transfer/ut_produto.h"
#include "transfer/ut_servico.h"

namespace remote {
class CallContext;
class MethodRegistry;
}  // namespace remote

namespace services::catalog {

// Publishes the lists above and the GetJSONLista... of each. Call once at
// start-up; throws std::invalid_argument when a name is already taken.
void register_catalog_methods(remote::MethodRegistry& registry);

// The active, mobile-enabled products of the operator's groups that have a
// stock row in the operator's warehouse, by product code. Price and cost
// default to 0, the minimum quantity to 1, negative stock reads 0.
std::unique_ptr<transfer::TListaProduto> GetListaProduto(remote::CallContext& context,
                                                         const std::string& vData,
                                                         const std::string& vCd_Operador,
                                                         const std::string& vTipo, int vInicio,
                                                         int vFim);

// The distinct groups of the operator's active products that have a stock row
// in the operator's warehouse, by group name.
extern const PlainList<transfer::TListaGrupo_Produto> GetListaGrupo_Produto;

// One picture per product of the operator's catalogue (the newest non-deleted,
// normal-size, mobile-enabled IMAGEM_PRODUTO row); only products with a picture
// row count and travel.
//
// Whenever the statement returns a row (count mode too), the operator's
// scratch folder Imagem_Mobile/<operator> is emptied of files and created.
// Each row's picture is copied there recompressed at quality 30 and sent in
// Base64 (FImagem); a missing file leaves FImagem empty; a picture that fails
// leaves FImagem empty and logs "Erro na imagem: " + path + " - " + message,
// and the other rows still travel. Count mode fills FQtd_Imagem. An operator
// code unfit for a folder name is refused (services::PathRefused).
std::unique_ptr<transfer::TListaImagem_Produto> GetListaImagem_Produto(
    remote::CallContext& context, const std::string& vCd_Operador, const std::string& vTipo,
    int vInicio, int vFim);

// The barcodes (the product's own, one unit a scan, and its packaging codes,
// QUANTIDADE units a scan) of the products waiting in open, not cancelled
// goods-in entries. Tied to no operator: `vCd_Operador` is ignored too.
extern const PlainList<transfer::TListaCodigo_Barra> GetListaCodigo_Barra;

// The services of the price indices enabled for the operator, each with its
// index's price for the insurer that PARAMETROS names in
// CD_SEGURADORA_PARTICULAR, by index and service name.
extern const PlainList<transfer::TListaServico> GetListaServico;

}  // namespace services::catalog
