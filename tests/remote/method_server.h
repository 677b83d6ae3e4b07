#pragma once

#include <functional>
#include <memory>
#include <string>

#include <boost/json/value.hpp>

#include "db/connection_pool.h"
#include "http_test_client.h"
#include "recording_log.h"
#include "remote/call_context.h"
#include "remote/http_server.h"
#include "remote/method_registry.h"

namespace remote_test {

// The published methods of one domain as devices reach them: a real HTTP
// server on a loopback port, sessions and a connection pool to the ERP
// stand-in, and one client that keeps its session from call to call (as a
// device does) until new_session().
class MethodServer {
 public:
  explicit MethodServer(const std::function<void(remote::MethodRegistry&)>& register_methods);
  ~MethodServer();
  MethodServer(const MethodServer&) = delete;
  MethodServer& operator=(const MethodServer&) = delete;

  // GET /datasnap/rest/TServerMethods1/ + `method_and_arguments` in the
  // client's session. A reply other than 200 fails the calling test.
  HttpResponse get(const std::string& method_and_arguments);

  // The function result of a successful call: the first value of "result".
  boost::json::value result(const std::string& method_and_arguments);

  // The next call opens a new session.
  void new_session() { session_id_.clear(); }

  const RecordingLog& log() const { return log_; }

 private:
  remote::MethodRegistry registry_;
  RecordingLog log_;
  remote::ServiceOptions options_;
  db::ConnectionPool pool_;
  std::unique_ptr<remote::HttpServer> server_;
  std::unique_ptr<HttpTestClient> client_;
  std::string session_id_;
};

}  // namespace remote_test
