/*
 * Builds the access log line from the HTTP server options. Each enabled protection adds one
 * phrase, in a fixed order, and joined() separates the phrases with "; " and the networks with ",
 * ".
 */
#include "host/access_summary.h"

#include <vector>

namespace host {

namespace {

std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const std::string& part : parts) {
    // The separator goes only between parts, so an empty list gives "".
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

}  // namespace

std::optional<std::string> access_summary(const remote::HttpServerOptions& options) {
  std::vector<std::string> protections;
  if (options.tls.enabled()) protections.push_back("HTTPS");
  if (options.access.basic_authentication) protections.push_back("autenticação básica");
  if (!options.access.allowed_networks.empty()) {
    protections.push_back("redes permitidas: " + joined(options.access.allowed_networks, ", "));
  }
  if (protections.empty()) return std::nullopt;
  return "Acesso: " + joined(protections, "; ");
}

}  // namespace host
