/*
 * Checks whether a client may call, using state fixed at construction: parsed networks, a copy of
 * the users and a ready-made challenge header. refusal checks the network first, so a client
 * outside the allowed networks gets 403 whatever credentials it sends. Only after that are Basic
 * credentials checked, and the WWW-Authenticate challenge is added only to the 401.
 */
#include "remote/access_gate.h"

#include <stdexcept>

#include "remote/basic_credentials.h"
#include "remote/rest_dispatcher.h"

namespace remote {

namespace {

constexpr unsigned kStatusUnauthorized = 401;
constexpr unsigned kStatusForbidden = 403;

// Starts from the common error reply body and then overrides its status.
HttpReply refused(unsigned status, std::string_view text) {
  HttpReply reply = error_reply(text);
  reply.status = status;
  return reply;
}

// The realm is a quoted string: a quote or backslash in it is escaped.
std::string basic_challenge(std::string_view realm) {
  // For example, realm my"realm becomes Basic realm="my\"realm", charset="UTF-8".
  std::string challenge = "Basic realm=\"";
  for (char c : realm) {
    if (c == '"' || c == '\\') challenge.push_back('\\');
    challenge.push_back(c);
  }
  return challenge + "\", charset=\"UTF-8\"";
}

}  // namespace

AccessGate::AccessGate(const AccessOptions& options)
    : basic_authentication_(options.basic_authentication),
      users_(options.users),
      challenge_(basic_challenge(options.realm)) {
  // ClientNetwork::parse throws std::invalid_argument on a bad text, which stops construction.
  for (const std::string& text : options.allowed_networks)
    networks_.push_back(ClientNetwork::parse(text));
  if (basic_authentication_ && users_.empty()) {
    throw std::invalid_argument("autenticação básica ligada sem nenhum usuário");
  }
}

bool AccessGate::network_allowed(const boost::asio::ip::address& client) const {
  // An empty list means no network restriction.
  if (networks_.empty()) return true;
  for (const ClientNetwork& network : networks_) {
    if (network.contains(client)) return true;
  }
  return false;
}

std::optional<HttpReply> AccessGate::refusal(const boost::asio::ip::address& client,
                                             std::string_view authorization) const {
  if (!network_allowed(client)) {
    return refused(kStatusForbidden, "Acesso não permitido a partir deste endereço");
  }
  if (!basic_authentication_) return std::nullopt;
  const std::optional<HttpUser> offered = basic_credentials(authorization);
  // Missing, malformed and unmatched credentials all fall through to the same 401.
  if (offered && known_user(*offered, users_)) return std::nullopt;
  HttpReply reply = refused(kStatusUnauthorized, "Usuário ou senha inválidos");
  reply.www_authenticate = challenge_;
  return reply;
}

}  // namespace remote
