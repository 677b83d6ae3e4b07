#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/json/value.hpp>

#include "db/connection_pool.h"
#include "http_test_client.h"
#include "recording_log.h"
#include "remote/call_context.h"
#include "remote/http_server.h"
#include "remote/method_registry.h"

namespace remote_test {

// The published methods of one domain as devices reach them: a real HTTP
// server on a loopback port, sessions and a connection pool, and one client
// that keeps its session from call to call (as a device does) until
// new_session(). Every domain's HTTP tests stand on it.
class MethodServer {
 public:
  // Where the server's connections go.
  enum class Pool {
    kStandIn,      // four connections to the ERP stand-in
    kUnreachable,  // every attempt fails: for methods that must not need a database
  };

  explicit MethodServer(const std::function<void(remote::MethodRegistry&)>& register_methods,
                        remote::ServiceOptions options = {}, Pool pool = Pool::kStandIn);
  ~MethodServer();
  MethodServer(const MethodServer&) = delete;
  MethodServer& operator=(const MethodServer&) = delete;

  // GET /datasnap/rest/TServerMethods1/ + `method_and_arguments` in the
  // client's session. A reply other than 200 fails the calling test.
  HttpResponse get(const std::string& method_and_arguments);

  // POST of `body` to the same path, as an upload is sent. A reply other than
  // 200 fails the calling test.
  HttpResponse post(const std::string& method, const std::string& body);

  // Any verb, in the client's session, whatever the status: for error replies.
  HttpResponse request(const std::string& verb, const std::string& method_and_arguments,
                       const std::string& body = {});

  // The function result of a successful GET: the first value of "result".
  boost::json::value result(const std::string& method_and_arguments);

  // The "fields" of each element of a successful list GET, in order; none
  // when the list is nil or empty.
  std::vector<boost::json::value> elements(const std::string& method_and_arguments);

  // The next call opens a new session.
  void new_session() { session_id_.clear(); }

  // For clients of their own (several devices at once).
  std::uint16_t port() const { return server_->port(); }
  const remote::ServiceOptions& options() const { return options_; }
  const remote::MethodRegistry& registry() const { return registry_; }
  const RecordingLog& log() const { return log_; }

 private:
  remote::MethodRegistry registry_;
  RecordingLog log_;
  remote::ServiceOptions options_;
  std::unique_ptr<db::ConnectionPool> pool_;
  std::unique_ptr<remote::HttpServer> server_;
  std::unique_ptr<HttpTestClient> client_;
  std::string session_id_;
};

}  // namespace remote_test
