/*
 * Adds the six price lists to the method registry. Five are added by function pointer with a
 * published name. The stock list is passed as its PlainList value with no name given here.
 */
#include "services/prices/prices_methods.h"

#include "services/common/list_methods.h"

namespace services::prices {

void register_prices_methods(remote::MethodRegistry& registry) {
  add_list<&GetListaTabela_Preco>(registry, "Tabela_Preco");
  add_list<&GetListaEscalonado>(registry, "Escalonado");
  add_list(registry, GetListaEstoque);
  add_list<&GetListaPagamento>(registry, "Pagamento");
  add_list<&GetListaContratoProduto>(registry, "ContratoProduto");
  add_list<&GetListaStatusCancela>(registry, "StatusCancela");
}

}  // namespace services::prices
