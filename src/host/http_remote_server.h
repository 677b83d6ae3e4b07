#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/remote_server_control.h"
#include "remote/call_context.h"
#include "remote/http_server_options.h"
#include "remote/log_sink.h"

namespace db {
class ConnectionPool;
struct ConnectionSettings;
}  // namespace db
namespace remote {
class HttpServer;
class MethodRegistry;
}  // namespace remote

namespace host {

// The remote-method server the bootstrap starts: the HTTP host listening on
// `listen_address`. Each start() opens a fresh listener (sessions of a previous
// start are dropped by stop(), as the bootstrap restarts the server at every
// connection pass). `registry`, `pool` and `service_options` must outlive it.
class HttpRemoteServer : public RemoteServerControl {
 public:
  HttpRemoteServer(const remote::MethodRegistry& registry, db::ConnectionPool& pool,
                   remote::LogSink session_log, const remote::ServiceOptions& service_options,
                   remote::HttpServerOptions http_options, std::string listen_address);
  ~HttpRemoteServer() override;

  // Where start() takes the credentials for the pool from: the bootstrap's
  // current ones, so calls that arrive while the operator is still being
  // asked use the credentials the server has at that moment.
  void take_credentials_from(std::function<db::ConnectionSettings()> credentials);

  // Hands the current credentials to the pool and listens on `http_port`.
  // Throws std::runtime_error when the port cannot be bound.
  void start(int http_port) override;
  void stop() override;

 private:
  const remote::MethodRegistry& registry_;
  db::ConnectionPool& pool_;
  remote::LogSink session_log_;
  const remote::ServiceOptions& service_options_;
  remote::HttpServerOptions http_options_;
  std::string listen_address_;
  std::function<db::ConnectionSettings()> credentials_;
  std::unique_ptr<remote::HttpServer> server_;
};

}  // namespace host
