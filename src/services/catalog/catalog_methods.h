#pragma once

namespace remote {
class MethodRegistry;
}

namespace services::catalog {

// Publishes the product catalogue lists and their JSON twins: GetListaProduto,
// GetListaGrupo_Produto, GetListaImagem_Produto, GetListaCodigo_Barra,
// GetListaServico and the GetJSONLista... of each. Call once at start-up.
void register_catalog_methods(remote::MethodRegistry& registry);

}  // namespace services::catalog
