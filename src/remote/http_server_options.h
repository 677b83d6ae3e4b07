#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "remote/access_options.h"
#include "remote/operations_options.h"
#include "remote/session_store.h"
#include "remote/tls_context.h"

namespace remote {

// Limits and sizes of the HTTP host. The defaults suit devices on slow mobile
// links that upload photos.
struct HttpServerOptions {
  // Threads that run the remote calls. A call holds its thread for as long as
  // the method works (database included), so this bounds parallel calls.
  std::size_t worker_threads = 32;
  // Threads that accept connections and read and write messages. Each runs
  // its own event loop; a connection stays on one of them, taken in turn.
  std::size_t io_threads = 1;

  // Largest request body accepted; a larger one gets 413 and the connection
  // is closed. Photo uploads travel as Base64 in the body.
  std::uint64_t body_limit = 64ull * 1024 * 1024;
  // Largest request line plus headers; a larger one gets 431.
  std::uint32_t header_limit = 16 * 1024;

  // Time allowed for a request's line and headers to arrive, also how long an
  // idle keep-alive connection is kept. A client that stops half way is
  // disconnected after it.
  std::chrono::milliseconds read_timeout = std::chrono::seconds(30);
  // Time allowed for a request's body to arrive once its headers have.
  std::chrono::milliseconds body_timeout = std::chrono::minutes(10);
  // Time allowed for a reply to be written.
  std::chrono::milliseconds write_timeout = std::chrono::minutes(2);

  // On stop(), how long running calls may take to finish and send their
  // reply; the ones still running then are cancelled.
  std::chrono::milliseconds stop_deadline = std::chrono::seconds(30);

  SessionOptions sessions;

  // Off by default, so that the devices in the field keep working unchanged:
  // TLS on the listener, and who may call.
  TlsOptions tls;
  AccessOptions access;
  // /health, /ready and /metrics.
  OperationsOptions operations;
};

}  // namespace remote
