/*
 * Gives the product list its JSON form through the shared to_json writer.
 */
#include "transfer/ut_produto.h"

#include "transfer/envelope_writer.h"

namespace transfer {

boost::json::value ProdutoToJSON(const TListaProduto* lista) { return to_json(lista); }

}  // namespace transfer
