#include "services/catalog/catalog_methods.h"

#include <cstdint>

#include "remote/method_registry.h"
#include "remote/method_values.h"
#include "services/catalog/get_lista_codigo_barra.h"
#include "services/catalog/get_lista_grupo_produto.h"
#include "services/catalog/get_lista_imagem_produto.h"
#include "services/catalog/get_lista_produto.h"
#include "services/catalog/get_lista_servico.h"
#include "transfer/envelope_writer.h"

namespace services::catalog {

namespace {

using remote::arg::int32;
using remote::arg::text;

std::vector<remote::Parameter> standard_arguments() {
  return {text("vData"), text("vCd_Operador"), text("vTipo"), int32("vInicio"), int32("vFim")};
}

// Publishes GetListaXxx and GetJSONListaXxx for a list with the standard five arguments.
template <auto GetLista, auto GetJSONLista>
void add_standard_list(remote::MethodRegistry& registry, const std::string& subject) {
  registry.add("GetLista" + subject, standard_arguments(), remote::result::transfer,
               [](remote::CallContext& context, const std::string& vData, const std::string& vCd_Operador,
                  const std::string& vTipo, std::int32_t vInicio, std::int32_t vFim) {
                 const auto list = GetLista(context, vData, vCd_Operador, vTipo, vInicio, vFim);
                 return remote::TransferObject{transfer::to_json(list.get())};
               });
  registry.add("GetJSONLista" + subject, standard_arguments(), remote::result::json,
               [](remote::CallContext& context, const std::string& vData, const std::string& vCd_Operador,
                  const std::string& vTipo, std::int32_t vInicio, std::int32_t vFim) {
                 return GetJSONLista(context, vData, vCd_Operador, vTipo, vInicio, vFim);
               });
}

void add_picture_list(remote::MethodRegistry& registry) {
  const std::vector<remote::Parameter> arguments = {text("vCd_Operador"), text("vTipo"), int32("vInicio"),
                                                    int32("vFim")};
  registry.add("GetListaImagem_Produto", arguments, remote::result::transfer,
               [](remote::CallContext& context, const std::string& vCd_Operador, const std::string& vTipo,
                  std::int32_t vInicio, std::int32_t vFim) {
                 const auto list = GetListaImagem_Produto(context, vCd_Operador, vTipo, vInicio, vFim);
                 return remote::TransferObject{transfer::to_json(list.get())};
               });
  registry.add("GetJSONListaImagem_Produto", arguments, remote::result::json,
               [](remote::CallContext& context, const std::string& vCd_Operador, const std::string& vTipo,
                  std::int32_t vInicio, std::int32_t vFim) {
                 return GetJSONListaImagem_Produto(context, vCd_Operador, vTipo, vInicio, vFim);
               });
}

}  // namespace

void register_catalog_methods(remote::MethodRegistry& registry) {
  add_standard_list<&GetListaProduto, &GetJSONListaProduto>(registry, "Produto");
  add_standard_list<&GetListaGrupo_Produto, &GetJSONListaGrupo_Produto>(registry, "Grupo_Produto");
  add_picture_list(registry);
  add_standard_list<&GetListaCodigo_Barra, &GetJSONListaCodigo_Barra>(registry, "Codigo_Barra");
  add_standard_list<&GetListaServico, &GetJSONListaServico>(registry, "Servico");
}

}  // namespace services::catalog
