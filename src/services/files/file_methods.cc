/*
 * Publishes the two file methods in a method registry. Each goes through a lambda that forwards
 * the call context and the decoded argument to RemoveArquivo or SincronizarFotos.
 */
#include "services/files/file_methods.h"

#include "remote/method_registry.h"
#include "services/files/remove_arquivo.h"
#include "services/files/sincronizar_fotos.h"

namespace services::files {

void register_file_methods(remote::MethodRegistry& registry) {
  registry.add("RemoveArquivo", {remote::arg::text("vCaminho")}, remote::result::none,
               [](remote::CallContext& context, const std::string& vCaminho) { RemoveArquivo(context, vCaminho); });
  // SincronizarFotos's Boolean is returned unchanged as the method's result, while RemoveArquivo's
  // lambda returns nothing, matching remote::result::none.
  registry.add("SincronizarFotos", {remote::arg::json("JSONFotos")}, remote::result::boolean,
               [](remote::CallContext& context, const boost::json::value& JSONFotos) {
                 return SincronizarFotos(context, JSONFotos);
               });
}

}  // namespace services::files
