#pragma once

#include <optional>
#include <string>

#include "remote/http_server_options.h"

namespace host {

// The log line that tells the operator which protections of the HTTP host are
// on ("Acesso: HTTPS; autenticação básica; redes permitidas: 10.0.0.0/8");
// nothing when all are off, as they are by default. Names no secret.
std::optional<std::string> access_summary(const remote::HttpServerOptions& options);

}  // namespace host
