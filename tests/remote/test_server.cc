/*
 * Implements the test helpers: a pool whose connection factory always throws, small server limits,
 * and a CallGate that parks Segurar calls until the test opens it. It also registers the test
 * methods onto a MethodRegistry and provides a TestServer that wires registry, pool, log and
 * options into an HttpServer on a loopback port. The gate and registry are shared by reference,
 * and server_ is declared last, so it is destroyed before them.
 */
#include "test_server.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "db/connection.h"
#include "db/database_error.h"
#include "remote/operation_aborted.h"
#include "services/utility/utility_methods.h"

namespace remote_test {

using namespace remote;

std::unique_ptr<db::ConnectionPool> unreachable_pool() {
  return std::make_unique<db::ConnectionPool>(
      db::ConnectionSettings{}, 2, std::chrono::seconds(1),
      [](const db::ConnectionSettings&) -> std::unique_ptr<db::Connection> {
        throw db::DatabaseError("banco indisponível");
      });
}

HttpServerOptions small_limits() {
  HttpServerOptions options;
  options.worker_threads = 4;
  options.body_limit = 1024;
  options.header_limit = 2048;
  options.read_timeout = std::chrono::milliseconds(500);
  options.stop_deadline = std::chrono::seconds(2);
  return options;
}

// held_ is set and waiters notified before waiting, so wait_until_held wakes. "segurar" is
// recorded only after open(), so a Marcar that ran meanwhile comes first in events. held_ and
// open_ never reset, so once the gate is opened every later hold passes straight through.
void CallGate::hold() {
  std::unique_lock lock(mutex_);
  held_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return open_; });
  events_.push_back("segurar");
}

void CallGate::mark() {
  std::lock_guard lock(mutex_);
  events_.push_back("marcar");
}

void CallGate::wait_until_held() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return held_; });
}

void CallGate::open() {
  std::lock_guard lock(mutex_);
  open_ = true;
  changed_.notify_all();
}

// Copies under the lock, so the caller gets a consistent snapshot while calls keep recording.
std::vector<std::string> CallGate::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

void register_test_methods(MethodRegistry& registry, CallGate& gate) {
  // Answers the CallContext's address as decimal text, so two calls can be compared for whether
  // they got the same context.
  registry.add("WhoAmI", {}, result::text, [](CallContext& context) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(&context));
  });
  registry.add("SincronizarTeste", {arg::json("JSONTeste")}, result::boolean,
               [](CallContext&, const boost::json::value& list) { return list.is_object(); });
  registry.add("EhNulo", {arg::text("Value")}, result::boolean,
               [](CallContext&, const std::optional<std::string>& value) { return !value; });
  // a is widened to int64 before the add, so 2147483647 + 2147483647 gives 4294967294 instead of
  // overflowing int32.
  registry.add("Soma", {arg::int32("A"), arg::int32("B")}, result::int64,
               [](CallContext&, std::int32_t a, std::int32_t b) { return std::int64_t{a} + b; });
  registry.add("Abortar", {}, result::none, [](CallContext&) { throw OperationAborted(); });
  registry.add("Falhar", {}, result::none,
               [](CallContext&) { throw std::runtime_error("falhou"); });
  registry.add("FalharArquivo", {}, result::none, [](CallContext&) {
    throw std::filesystem::filesystem_error("falhou",
                                            std::filesystem::path("/srv/vornsync/segredo"),
                                            std::make_error_code(std::errc::filename_too_long));
  });
  registry.add("Segurar", {}, result::text, [&gate](CallContext&) {
    gate.hold();
    return std::string("liberado");
  });
  registry.add("SegurarEConsultar", {}, result::text, [&gate](CallContext& context) {
    gate.hold();
    context.connection();
    return std::string("consultou");
  });
  // Only Marcar is registered with Placement::kInline; the other methods use the default
  // placement.
  registry.add(
      "Marcar", {}, result::none, [&gate](CallContext&) { gate.mark(); }, Placement::kInline);
  // Returns the bytes of vCodigo as the stream and sets the out Size to their count; for example,
  // "abc" gives Size 3.
  registry.add("Pdf", {arg::text("vCodigo"), arg::int64("Size").as_out()}, result::stream,
               [](CallContext&, const std::string& codigo, std::int64_t& size) {
                 Stream stream{{codigo.begin(), codigo.end()}};
                 size = static_cast<std::int64_t>(stream.bytes.size());
                 return stream;
               });
  registry.add("Bytes", {arg::text("Value")}, result::stream,
               [](CallContext&, const std::string& value) {
                 return Stream{{value.begin(), value.end()}};
               });
  registry.add("Blocos", {arg::text("Value"), arg::int32("Count")}, result::json,
               [](CallContext&, const std::string& value, std::int32_t count) {
                 return json_text_in_blocks(value, count);
               });
}

// The views in blocks point into *text, so the shared_ptr is stored in the JsonText to keep the
// string alive with them. Example: "ab" with count 600 gives 1202 characters, split into blocks of
// 1000 and 202. A count of 0 gives the two-character "" in one block.
JsonText json_text_in_blocks(const std::string& value, int count) {
  auto text = std::make_shared<std::string>("\"");
  for (int i = 0; i < count; ++i) *text += value;
  *text += '"';
  constexpr std::size_t kBlock = 1000;
  JsonText json{{text, {}}};
  for (std::size_t at = 0; at < text->size(); at += kBlock) {
    json.text.blocks.push_back(std::string_view(*text).substr(at, kBlock));
  }
  return json;
}

// Both method sets are registered before the HttpServer is built over the registry and pool_. Port
// 0 lets the system pick a free port, which port() reads back.
TestServer::TestServer(HttpServerOptions options, std::unique_ptr<db::ConnectionPool> pool)
    : pool_(std::move(pool)) {
  services::utility::register_utility_methods(registry_);
  register_test_methods(registry_, gate_);
  server_ = std::make_unique<HttpServer>(registry_, *pool_, log_.sink(), service_options_,
                                         std::move(options));
  server_->start("127.0.0.1", 0);
}

}  // namespace remote_test
