/*
 * Registers each catalogue list with add_list. The two function-based lists pass the function as a
 * template argument with the name to publish, and the PlainList lists pass the list object itself.
 * Only Imagem_Produto spells out its arguments, without vData, because its function takes none.
 */
#include "services/catalog/catalog_methods.h"

#include "remote/method_registry.h"
#include "services/common/list_methods.h"

namespace services::catalog {

void register_catalog_methods(remote::MethodRegistry& registry) {
  using remote::arg::int32;
  using remote::arg::text;
  add_list<&GetListaProduto>(registry, "Produto");
  add_list(registry, GetListaGrupo_Produto);
  add_list<&GetListaImagem_Produto>(
      registry, "Imagem_Produto",
      {text("vCd_Operador"), text("vTipo"), int32("vInicio"), int32("vFim")});
  add_list(registry, GetListaCodigo_Barra);
  add_list(registry, GetListaServico);
}

}  // namespace services::catalog
