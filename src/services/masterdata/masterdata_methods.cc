/*
 * Registers the master-data methods. Checa_Parametro is added as a local-only entry with three
 * arguments and a text result. Six list downloads are added through add_list, each named after its
 * GetListaXxx function.
 */
#include "services/masterdata/masterdata_methods.h"

#include "remote/method_registry.h"
#include "services/common/list_methods.h"

namespace services::masterdata {

void register_masterdata_methods(remote::MethodRegistry& registry) {
  using remote::arg::boolean;
  using remote::arg::object;
  using remote::arg::text;
  // Argument list shared by the DadosBasico and Dinamico downloads.
  const std::vector<remote::Parameter> operator_arguments = {text("vData"), text("vCd_Operador")};

  registry.add_local("Checa_Parametro",
                     {text("Parametro"), boolean("Par_Antigo"), object("vCDSParametroTela")},
                     remote::result::text);
  add_list<&GetListaOperador>(registry, "Operador");
  add_list<&GetListaModulo>(registry, "Modulo");
  add_list<&GetListaDadosBasico>(registry, "DadosBasico", operator_arguments);
  add_list<&GetListaParametro>(registry, "Parametro", {text("vModulo")});
  add_list<&GetListaCliente>(registry, "Cliente");
  add_list<&GetListaDinamico>(registry, "Dinamico", operator_arguments);
}

}  // namespace services::masterdata
