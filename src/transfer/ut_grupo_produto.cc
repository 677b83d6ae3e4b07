/*
 * Gives the product-group list its JSON form through the shared to_json writer.
 */
#include "transfer/ut_grupo_produto.h"

#include "transfer/envelope_writer.h"

namespace transfer {

boost::json::value Grupo_ProdutoToJSON(const TListaGrupo_Produto* lista) { return to_json(lista); }

}  // namespace transfer
