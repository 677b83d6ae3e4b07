#include "services/masterdata/masterdata_methods.h"

#include <memory>
#include <string>
#include <vector>

#include "remote/method_registry.h"
#include "services/masterdata/get_lista_cliente.h"
#include "services/masterdata/get_lista_dados_basico.h"
#include "services/masterdata/get_lista_dinamico.h"
#include "services/masterdata/get_lista_modulo.h"
#include "services/masterdata/get_lista_operador.h"
#include "services/masterdata/get_lista_parametro.h"
#include "transfer/envelope_writer.h"

namespace services::masterdata {
namespace {

using remote::Parameter;
namespace arg = remote::arg;
namespace result = remote::result;

std::vector<Parameter> paged_arguments() {
  return {arg::text("vData"), arg::text("vCd_Operador"), arg::text("vTipo"), arg::int32("vInicio"),
          arg::int32("vFim")};
}

std::vector<Parameter> operator_arguments() {
  return {arg::text("vData"), arg::text("vCd_Operador")};
}

// A GetListaXxx handler: the list the method returns, marshalled and released.
template <class List, class... Args>
auto transfer_handler(std::unique_ptr<List> (*method)(remote::CallContext&, Args...)) {
  return [method](remote::CallContext& context, Args... args) {
    return remote::TransferObject{transfer::to_json(method(context, args...).get())};
  };
}

}  // namespace

void register_masterdata_methods(remote::MethodRegistry& registry) {
  registry.add_local("Checa_Parametro",
                     {arg::text("Parametro"), arg::boolean("Par_Antigo"),
                      arg::object("vCDSParametroTela")},
                     result::text);
  registry.add("GetJSONListaOperador", paged_arguments(), result::json, &GetJSONListaOperador);
  registry.add("GetJSONListaModulo", paged_arguments(), result::json, &GetJSONListaModulo);
  registry.add("GetJSONListaDadosBasico", operator_arguments(), result::json,
               &GetJSONListaDadosBasico);
  registry.add("GetJSONListaParametro", {arg::text("vModulo")}, result::json,
               &GetJSONListaParametro);
  registry.add("GetListaOperador", paged_arguments(), result::transfer,
               transfer_handler(&GetListaOperador));
  registry.add("GetListaModulo", paged_arguments(), result::transfer,
               transfer_handler(&GetListaModulo));
  registry.add("GetListaDadosBasico", operator_arguments(), result::transfer,
               transfer_handler(&GetListaDadosBasico));
  registry.add("GetListaParametro", {arg::text("vModulo")}, result::transfer,
               transfer_handler(&GetListaParametro));
  registry.add("GetJSONListaCliente", paged_arguments(), result::json, &GetJSONListaCliente);
  registry.add("GetJSONListaDinamico", operator_arguments(), result::json, &GetJSONListaDinamico);
  registry.add("GetListaCliente", paged_arguments(), result::transfer,
               transfer_handler(&GetListaCliente));
  registry.add("GetListaDinamico", operator_arguments(), result::transfer,
               transfer_handler(&GetListaDinamico));
}

}  // namespace services::masterdata
