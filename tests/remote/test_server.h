#pragma once

#include <cstdint>
#include <memory>

#include "db/connection_pool.h"
#include "recording_log.h"
#include "remote/call_context.h"
#include "remote/http_server.h"
#include "remote/method_registry.h"

namespace remote_test {

// A pool whose every connection attempt fails with "banco indisponível", for
// tests that must not reach a database.
std::unique_ptr<db::ConnectionPool> unreachable_pool();

// Limits small enough for tests to reach: 1 KiB bodies, 2 KiB headers,
// half-second read timeout, four workers.
remote::HttpServerOptions small_limits();

// Publishes, besides the utility methods, methods that exercise the wire
// rules: WhoAmI (an id of the calling session module), SincronizarTeste (JSON
// argument, answers whether it is an object), EhNulo (whether its text is
// null), Soma (two int32), Abortar (OperationAborted), Falhar (runtime_error
// "falhou"), Esperar (sleeps the given milliseconds on its worker), Pdf (out int64
// Size + stream), Bytes (stream only).
void register_test_methods(remote::MethodRegistry& registry);

// An HTTP host on a free loopback port with the utility and test methods.
class TestServer {
 public:
  explicit TestServer(remote::HttpServerOptions options = small_limits(),
                      std::unique_ptr<db::ConnectionPool> pool = unreachable_pool());
  std::uint16_t port() const { return server_->port(); }
  const RecordingLog& log() const { return log_; }
  remote::HttpServer& server() { return *server_; }

 private:
  remote::MethodRegistry registry_;
  RecordingLog log_;
  remote::ServiceOptions service_options_;
  std::unique_ptr<db::ConnectionPool> pool_;
  std::unique_ptr<remote::HttpServer> server_;
};

}  // namespace remote_test
