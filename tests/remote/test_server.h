#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

// Holds the calls of the method Segurar on their worker until the test opens
// it, and records in order what Segurar and Marcar did, so tests can check
// which call ran first without timing anything.
class CallGate {
 public:
  // Segurar: tells the test it is running, waits for open(), records "segurar".
  void hold();
  // Marcar: records "marcar".
  void mark();
  // Blocks the test until a Segurar call is running.
  void wait_until_held();
  void open();
  std::vector<std::string> events() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool open_ = false;
  std::vector<std::string> events_;
};

// Publishes, besides the utility methods, methods that exercise the wire
// rules: WhoAmI (an id of the calling session module), SincronizarTeste (JSON
// argument, answers whether it is an object), EhNulo (whether its text is
// null), Soma (two int32), Abortar (OperationAborted), Falhar (runtime_error
// "falhou"), FalharArquivo (a file error naming a server folder), Segurar (held by `gate`, on a
// worker), SegurarEConsultar (held the same, then leases its database connection), Marcar (runs
// inline, records itself in `gate`), Pdf (out int64 Size + stream), Bytes (stream only), Blocos (a
// JSON text of Value repeated Count times, in blocks).
void register_test_methods(remote::MethodRegistry& registry, CallGate& gate);

// The JSON string literal of `value` repeated `count` times (no escaping: for
// plain values), as a JsonText in blocks of 1,000 characters.
remote::JsonText json_text_in_blocks(const std::string& value, int count);

// An HTTP host on a free loopback port with the utility and test methods.
class TestServer {
 public:
  explicit TestServer(remote::HttpServerOptions options = small_limits(),
                      std::unique_ptr<db::ConnectionPool> pool = unreachable_pool());
  std::uint16_t port() const { return server_->port(); }
  const RecordingLog& log() const { return log_; }
  remote::HttpServer& server() { return *server_; }
  CallGate& gate() { return gate_; }

 private:
  CallGate gate_;
  remote::MethodRegistry registry_;
  RecordingLog log_;
  remote::ServiceOptions service_options_;
  std::unique_ptr<db::ConnectionPool> pool_;
  std::unique_ptr<remote::HttpServer> server_;
};

}  // namespace remote_test
