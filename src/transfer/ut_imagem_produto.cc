/*
 * Gives the product-picture list its JSON form through the shared to_json writer.
 */
#include "transfer/ut_imagem_produto.h"

#include "transfer/envelope_writer.h"

namespace transfer {

boost::json::value Imagem_ProdutoToJSON(const TListaImagem_Produto* lista) { return to_json(lista); }

}  // namespace transfer
