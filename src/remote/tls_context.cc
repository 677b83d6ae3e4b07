/*
 * Builds the TLS server context for the listener from a certificate chain file and a private key
 * file, refusing to start when either path is empty. Each load failure becomes a
 * std::runtime_error whose message names the file. check_tls_files runs the same construction and
 * discards the result, so a start-up check and the real listener fail for the same reasons.
 */
#include "remote/tls_context.h"

#include <stdexcept>

#include <boost/asio/ssl/context.hpp>

namespace remote {

namespace ssl = boost::asio::ssl;

std::unique_ptr<ssl::context> make_tls_context(const TlsOptions& options) {
  if (options.certificate_file.empty() || options.key_file.empty()) {
    throw std::runtime_error(
        "TLS: informe o certificado e a chave (--tls-certificate e --tls-key)");
  }
  auto context = std::make_unique<ssl::context>(ssl::context::tls_server);
  // Together with the tls_server method, these options switch off SSLv2, SSLv3, TLS 1.0 and TLS
  // 1.1, leaving TLS 1.2 and later.
  context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                       ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 |
                       ssl::context::single_dh_use);
  boost::system::error_code error;
  context->use_certificate_chain_file(options.certificate_file.string(), error);
  if (error) {
    throw std::runtime_error("TLS: não foi possível ler o certificado " +
                             options.certificate_file.string() + ": " + error.message());
  }
  // The key is loaded after the chain, so a key that does not match that certificate fails here
  // rather than at the first handshake.
  context->use_private_key_file(options.key_file.string(), ssl::context::pem, error);
  if (error) {
    throw std::runtime_error("TLS: não foi possível ler a chave " + options.key_file.string() +
                             " ou ela não corresponde ao certificado: " + error.message());
  }
  return context;
}

void check_tls_files(const TlsOptions& options) { make_tls_context(options); }

}  // namespace remote
