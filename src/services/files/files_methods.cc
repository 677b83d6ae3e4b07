/*
 * Publishes RemoveArquivo and SincronizarFotos in a method registry by passing their addresses
 * directly, with their argument names and result kinds.
 */
#include "services/files/files_methods.h"

#include "remote/method_registry.h"

namespace services::files {

void register_files_methods(remote::MethodRegistry& registry) {
  registry.add("RemoveArquivo", {remote::arg::text("vCaminho")}, remote::result::none,
               &RemoveArquivo);
  registry.add("SincronizarFotos", {remote::arg::json("JSONFotos")}, remote::result::boolean,
               &SincronizarFotos);
}

}  // namespace services::files
