/*
 * Adapts the HTTP host to the bootstrap's start/stop control. Each start tears down any running
 * server, refreshes the pool's credentials and binds a new remote::HttpServer. stop, or
 * destruction, shuts that server down.
 */
#include "host/http_remote_server.h"

#include <stdexcept>

#include "db/connection_pool.h"
#include "remote/http_server.h"

namespace host {

HttpRemoteServer::HttpRemoteServer(const remote::MethodRegistry& registry, db::ConnectionPool& pool,
                                   remote::LogSink session_log,
                                   const remote::ServiceOptions& service_options,
                                   remote::HttpServerOptions http_options,
                                   std::string listen_address)
    : registry_(registry),
      pool_(pool),
      session_log_(std::move(session_log)),
      service_options_(service_options),
      http_options_(http_options),
      listen_address_(std::move(listen_address)) {}

HttpRemoteServer::~HttpRemoteServer() { stop(); }

void HttpRemoteServer::take_credentials_from(std::function<db::ConnectionSettings()> credentials) {
  credentials_ = std::move(credentials);
}

void HttpRemoteServer::start(int http_port) {
  stop();
  // The port is checked before the pool is touched, so a bad port leaves the pool's credentials as
  // they were.
  if (http_port < 1 || http_port > 65535) {
    throw std::runtime_error("Porta inválida: " + std::to_string(http_port));
  }
  if (credentials_) pool_.update_settings(credentials_());
  auto server = std::make_unique<remote::HttpServer>(registry_, pool_, session_log_,
                                                     service_options_, http_options_);
  server->start(listen_address_, static_cast<std::uint16_t>(http_port));
  // The server is stored only after binding succeeds; if start throws, the new server is destroyed
  // and server_ stays empty.
  server_ = std::move(server);
}

void HttpRemoteServer::stop() {
  // Without a running server this does nothing, so repeated stops and the destructor's call have
  // no effect.
  if (!server_) return;
  server_->stop();
  server_.reset();
}

}  // namespace host
