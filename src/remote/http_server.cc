#include "remote/http_server.h"

#include <future>
#include <optional>
#include <thread>
#include <vector>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>

#include "remote/http_connection.h"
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
                                           const ServiceOptions& service_options) {
  return [&pool, log = std::move(log), &service_options] {
    return std::make_unique<SessionModule>(pool, log, service_options);
  };
}

}  // namespace

struct HttpServer::Impl {
  Impl(const MethodRegistry& registry, db::ConnectionPool& pool, LogSink log,
       const ServiceOptions& service_options, HttpServerOptions server_options)
      : options(std::move(server_options)),
        sessions(options.sessions, module_factory(pool, std::move(log), service_options)),
        dispatcher(registry, sessions),
        workers(options.worker_threads),
        shared(options, dispatcher, workers) {}

  std::size_t io_thread_count() const { return options.io_threads ? options.io_threads : 1; }
  net::any_io_executor connection_executor();
  void accept_next();
  void schedule_reaper();

  // Declared so that the worker pool, whose queued calls hold connections, goes
  // before the io_context those connections' sockets belong to.
  const HttpServerOptions options;
  SessionStore sessions;
  RestDispatcher dispatcher;
  net::io_context io;
  net::thread_pool workers;
  ConnectionShared shared;
  tcp::acceptor acceptor{io};
  net::steady_timer retry_timer{io};
  net::steady_timer reaper{io};
  std::vector<std::thread> io_threads;
  std::uint16_t port = 0;
  bool running = false;
};

// Where a new connection's handlers run. With one network thread every
// handler already runs on it, one at a time, so the connection needs no strand
// (a strand costs a lock and reference counting on every hand-over); with
// several, each connection gets its own strand.
net::any_io_executor HttpServer::Impl::connection_executor() {
  if (io_thread_count() == 1) return io.get_executor();
  return net::make_strand(io);
}

void HttpServer::Impl::accept_next() {
  acceptor.async_accept(connection_executor(), [this](boost::system::error_code error, tcp::socket socket) {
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

void HttpServer::start(const std::string& address, std::uint16_t port) {
  Impl& impl = *impl_;
  const tcp::endpoint endpoint(net::ip::make_address(address), port);
  impl.acceptor.open(endpoint.protocol());
  impl.acceptor.set_option(net::socket_base::reuse_address(true));
  impl.acceptor.bind(endpoint);
  impl.acceptor.listen(net::socket_base::max_listen_connections);
  impl.port = impl.acceptor.local_endpoint().port();

  impl.accept_next();
  impl.schedule_reaper();
  impl.running = true;
  for (std::size_t i = 0; i < impl.io_thread_count(); ++i) impl.io_threads.emplace_back([&impl] { impl.io.run(); });
}

std::uint16_t HttpServer::port() const { return impl_->port; }

void HttpServer::stop() {
  Impl& impl = *impl_;
  if (!impl.running) return;
  impl.running = false;
  impl.shared.begin_stopping();
  std::promise<void> closed;
  net::post(impl.io, [&impl, &closed] {
    boost::system::error_code ignored;
    impl.acceptor.close(ignored);
    impl.retry_timer.cancel();
    impl.reaper.cancel();
    closed.set_value();
  });
  closed.get_future().wait();
  impl.shared.wait_for_calls(impl.options.stop_deadline);
  impl.io.stop();
  for (std::thread& thread : impl.io_threads) thread.join();
  impl.io_threads.clear();
  impl.workers.stop();
  impl.workers.join();
}

std::size_t HttpServer::session_count() const { return impl_->sessions.size(); }

}  // namespace remote
