#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "remote/call_context.h"
#include "remote/http_server_options.h"
#include "remote/log_sink.h"

namespace db {
class ConnectionPool;
}

namespace remote {

class MethodRegistry;

// The HTTP host of TServerMethods1: accepts connections, reads requests within
// the limits of HttpServerOptions, runs each call on the worker pool through
// RestDispatcher and writes the reply. Sessions are created on a call without
// a session id, each with its SessionModule made from `pool`, `log` and
// `service_options`; the expired ones are freed every reap interval.
//
// A malformed request gets 400 (431, 413 for oversized headers or body) with
// {"error":...} and the connection is closed; a client that stalls is
// disconnected after the read timeout. Neither holds up other clients.
//
// Beside the REST root it answers /health, /ready and /metrics unless
// options.operations turns them off; a client refused by options.access gets
// 403 or 401 before any method runs; with options.tls the listener speaks only
// TLS. Every request is counted in metrics::server_metrics().
//
// `registry`, `pool` and `service_options` must outlive the server.
// start() and stop() are called from one thread; session_count() from any.
class HttpServer {
 public:
  // Throws std::invalid_argument for an allowed network that is not CIDR or
  // Basic authentication without users, std::runtime_error for TLS files that
  // cannot be used.
  HttpServer(const MethodRegistry& registry, db::ConnectionPool& pool, LogSink log,
             const ServiceOptions& service_options, HttpServerOptions options = {});
  // Stops the server if it is running.
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on `address` ("0.0.0.0", "127.0.0.1", "::") and `port` (0 picks a
  // free one) and starts serving. Throws std::runtime_error when the address
  // is invalid or the port cannot be bound (already in use). Call once.
  void start(const std::string& address, std::uint16_t port);

  // The port being listened on (useful after start() with port 0).
  std::uint16_t port() const;

  // Stops accepting (a request on an open connection gets 503), lets running
  // calls finish and send their replies within the stop deadline, then closes
  // every connection and waits for the worker threads. At the deadline the
  // calls still running are cancelled (db::CallCancellation): the statement
  // each is running is interrupted and the next one, or the commit, refused,
  // so an upload rolls back and deletes its files, and its reply is sent all
  // the same. A call busy outside the database finishes first. The session log
  // says how many calls were waited for, finished and cancelled. Idempotent.
  void stop();

  std::size_t session_count() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace remote
