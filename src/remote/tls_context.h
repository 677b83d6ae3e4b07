#pragma once

#include <filesystem>
#include <memory>

namespace boost::asio::ssl {
class context;
}

namespace remote {

// The files of the TLS listener. Both empty: plain HTTP.
struct TlsOptions {
  std::filesystem::path certificate_file;  // PEM: the certificate, then any intermediates
  std::filesystem::path key_file;          // PEM: its private key, not protected by a passphrase
  bool enabled() const { return !certificate_file.empty() || !key_file.empty(); }
};

// A server context with the certificate and key loaded, TLS 1.2 or later.
// Throws std::runtime_error (Portuguese message naming the file) when only one
// file is given, a file cannot be read, or the key does not match the
// certificate.
std::unique_ptr<boost::asio::ssl::context> make_tls_context(const TlsOptions& options);

// Loads the files as make_tls_context() does and throws the same errors; for a
// check at start-up, before the listener opens.
void check_tls_files(const TlsOptions& options);

}  // namespace remote
