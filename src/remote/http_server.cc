#include "remote/http_server.h"

#include <algorithm>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/error.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/system/system_error.hpp>

#include "db/call_cancellation.h"
#include "remote/access_gate.h"
#include "remote/call_router.h"
#include "remote/http_connection.h"
#include "remote/operations_endpoints.h"
#include "remote/readiness_probe.h"
#include "remote/rest_dispatcher.h"
#include "remote/session_module.h"
#include "remote/session_store.h"

namespace remote {

namespace net = boost::asio;
using net::ip::tcp;

namespace {

// Pause before accepting again after a failed accept (out of descriptors, ...).
constexpr std::chrono::milliseconds kAcceptRetryDelay(100);

SessionStore::ModuleFactory module_factory(db::ConnectionPool& pool, LogSink log,
                                           const ServiceOptions& service_options,
                                           const db::CallCancellation& cancellation) {
  return [&pool, log = std::move(log), &service_options, &cancellation] {
    return std::make_unique<SessionModule>(pool, log, service_options, &cancellation);
  };
}

std::string seconds_text(std::chrono::milliseconds duration) {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(duration).count()) + " s";
}

using WorkGuard = net::executor_work_guard<net::io_context::executor_type>;

// One io_context per network thread, each run by that thread alone (so told
// through its concurrency hint).
std::vector<std::unique_ptr<net::io_context>> network_contexts(std::size_t io_threads) {
  std::vector<std::unique_ptr<net::io_context>> contexts;
  for (std::size_t i = 0; i < std::max<std::size_t>(io_threads, 1); ++i) {
    contexts.push_back(std::make_unique<net::io_context>(1));
  }
  return contexts;
}

std::unique_ptr<net::ssl::context> tls_context(const TlsOptions& options) {
  return options.enabled() ? make_tls_context(options) : nullptr;
}

std::unique_ptr<OperationsEndpoints> operations_endpoints(const OperationsOptions& options,
                                                          ReadinessProbe& probe,
                                                          const SessionStore& sessions) {
  return options.enabled ? std::make_unique<OperationsEndpoints>(probe, sessions) : nullptr;
}

}  // namespace

// The network threads: each runs an io_context of its own, and a connection
// lives on one of them (taken in turn), so its handlers never run at the same
// time and need no strand, and its stream uses the io_context's own executor
// type rather than a type-erased one; both would cost work on every hand-over.
// The acceptor and the timers live on the first.
struct HttpServer::Impl {
  Impl(const MethodRegistry& registry, db::ConnectionPool& pool, LogSink log,
       const ServiceOptions& service_options, HttpServerOptions server_options)
      : options(std::move(server_options)),
        log(std::move(log)),
        sessions(options.sessions, module_factory(pool, this->log, service_options, cancellation)),
        dispatcher(registry, sessions),
        probe(pool, options.operations.ready_timeout),
        operations(operations_endpoints(options.operations, probe, sessions)),
        router(dispatcher, operations.get()),
        access(options.access),
        tls(tls_context(options.tls)),
        contexts(network_contexts(options.io_threads)),
        workers(options.worker_threads),
        shared(options, router, access, tls.get(), workers) {}

  net::io_context& main_context() { return *contexts.front(); }
  net::io_context& next_connection_context();
  void accept_next();
  void schedule_reaper();
  void close_acceptor();
  void drain();
  void write_log(const std::string& line) const {
    if (log) log(line);
  }

  // Declared so that the worker pool, whose queued calls hold connections, goes
  // before the io_contexts those connections' sockets belong to.
  const HttpServerOptions options;
  const LogSink log;
  db::CallCancellation cancellation;  // raised when a stop's deadline passes
  SessionStore sessions;
  RestDispatcher dispatcher;
  ReadinessProbe probe;
  std::unique_ptr<OperationsEndpoints> operations;  // null when turned off
  CallRouter router;
  AccessGate access;
  std::unique_ptr<net::ssl::context> tls;  // null for plain HTTP
  std::vector<std::unique_ptr<net::io_context>> contexts;
  net::thread_pool workers;
  ConnectionShared shared;
  tcp::acceptor acceptor{main_context()};
  net::steady_timer retry_timer{main_context()};
  net::steady_timer reaper{main_context()};
  std::vector<WorkGuard> keep_running;  // a thread without connections waits for one
  std::vector<std::thread> io_threads;
  std::size_t next_context = 0;  // used on the main context's thread only
  std::uint16_t port = 0;
  bool running = false;
};

net::io_context& HttpServer::Impl::next_connection_context() {
  net::io_context& context = *contexts[next_context];
  next_context = (next_context + 1) % contexts.size();
  return context;
}

void HttpServer::Impl::accept_next() {
  acceptor.async_accept(next_connection_context(),
                        [this](boost::system::error_code error, HttpConnection::Socket socket) {
                          if (error == net::error::operation_aborted || !acceptor.is_open()) return;
                          if (error) {
                            retry_timer.expires_after(kAcceptRetryDelay);
                            retry_timer.async_wait([this](boost::system::error_code waited) {
                              if (!waited) accept_next();
                            });
                            return;
                          }
                          std::make_shared<HttpConnection>(std::move(socket), shared)->start();
                          accept_next();
                        });
}

void HttpServer::Impl::schedule_reaper() {
  reaper.expires_after(options.sessions.reap_interval);
  reaper.async_wait([this](boost::system::error_code error) {
    if (error) return;
    sessions.reap_expired();
    schedule_reaper();
  });
}

HttpServer::HttpServer(const MethodRegistry& registry, db::ConnectionPool& pool, LogSink log,
                       const ServiceOptions& service_options, HttpServerOptions options)
    : impl_(std::make_unique<Impl>(registry, pool, std::move(log), service_options,
                                   std::move(options))) {}

HttpServer::~HttpServer() { stop(); }

namespace {

// What the operator reads when the listener cannot open: the port and why,
// without the network library's source file and function that its own
// exception text carries.
std::string listen_failure(const std::string& address, std::uint16_t port,
                           const boost::system::error_code& code) {
  const std::string porta = "Porta " + std::to_string(port);
  if (code == net::error::address_in_use) return porta + " em uso por outro programa";
  if (code == net::error::access_denied) return porta + " não permitida para este usuário";
  if (code == boost::system::errc::address_not_available) {
    return "Endereço " + address + " não pertence a esta máquina";
  }
  return porta + ": " + code.message();
}

}  // namespace

void HttpServer::start(const std::string& address, std::uint16_t port) {
  Impl& impl = *impl_;
  boost::system::error_code code;
  const net::ip::address ip = net::ip::make_address(address, code);
  if (code) throw std::runtime_error("Endereço inválido para escutar: " + address);
  const tcp::endpoint endpoint(ip, port);
  try {
    impl.acceptor.open(endpoint.protocol());
    impl.acceptor.set_option(net::socket_base::reuse_address(true));
    impl.acceptor.bind(endpoint);
    impl.acceptor.listen(net::socket_base::max_listen_connections);
  } catch (const boost::system::system_error& error) {
    boost::system::error_code ignored;
    impl.acceptor.close(ignored);
    throw std::runtime_error(listen_failure(address, port, error.code()));
  }
  impl.port = impl.acceptor.local_endpoint().port();

  impl.accept_next();
  impl.schedule_reaper();
  impl.running = true;
  for (const std::unique_ptr<net::io_context>& context : impl.contexts) {
    impl.keep_running.emplace_back(context->get_executor());
    impl.io_threads.emplace_back([&context = *context] { context.run(); });
  }
}

std::uint16_t HttpServer::port() const { return impl_->port; }

void HttpServer::Impl::close_acceptor() {
  std::promise<void> closed;
  net::post(main_context(), [this, &closed] {
    boost::system::error_code ignored;
    acceptor.close(ignored);
    retry_timer.cancel();
    reaper.cancel();
    closed.set_value();
  });
  closed.get_future().wait();
}

// The calls taken on before the stop finish and send their replies; those
// still running at the deadline are cancelled, and their replies (an error, or
// an upload's False after its rollback) are still sent. Nothing a call commits
// goes without its reply being written: the network threads run until every
// worker has returned.
void HttpServer::Impl::drain() {
  const std::size_t running = shared.calls_in_flight();
  if (running == 0) return;
  write_log("Parando o servidor: aguardando " + std::to_string(running) +
            " chamada(s) em andamento (prazo de " + seconds_text(options.stop_deadline) + ")");
  if (shared.wait_for_calls(options.stop_deadline)) {
    write_log("Parada: " + std::to_string(running) + " chamada(s) concluída(s) e respondida(s)");
    return;
  }
  const std::size_t late = shared.calls_in_flight();
  cancellation.cancel();
  write_log("Prazo de parada esgotado: cancelando " + std::to_string(late) +
            " chamada(s) em andamento");
  workers.join();  // a cancelled call returns once its statement is interrupted
  shared.wait_for_calls(options.write_timeout);
  write_log("Parada: " + std::to_string(running - late) + " chamada(s) concluída(s) no prazo, " +
            std::to_string(late) + " cancelada(s)");
}

void HttpServer::stop() {
  Impl& impl = *impl_;
  if (!impl.running) return;
  impl.running = false;
  impl.shared.begin_stopping();
  impl.close_acceptor();
  impl.drain();
  impl.keep_running.clear();
  for (const std::unique_ptr<net::io_context>& context : impl.contexts) context->stop();
  for (std::thread& thread : impl.io_threads) thread.join();
  impl.io_threads.clear();
  impl.workers.stop();
  impl.workers.join();
}

std::size_t HttpServer::session_count() const { return impl_->sessions.size(); }

}  // namespace remote
