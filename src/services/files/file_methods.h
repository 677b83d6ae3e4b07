#pragma once

namespace remote {
class MethodRegistry;
}

namespace services::files {

// Publishes RemoveArquivo (vCaminho: text, no result) and SincronizarFotos
// (JSONFotos: JSON value, Boolean result). Call once at start-up.
void register_file_methods(remote::MethodRegistry& registry);

}  // namespace services::files
