#include "method_server.h"

#include <chrono>

#include <gtest/gtest.h>
#include <boost/json/parse.hpp>

#include "support/standin.h"
#include "test_server.h"

namespace remote_test {

namespace {

const std::string kPath = "/datasnap/rest/TServerMethods1/";

// The dssession value of a reply's Pragma header.
std::string session_of(const HttpResponse& response) {
  const std::string pragma = response.header("pragma");
  const std::string key = "dssession=";
  // For example, "dssession=abc,x=1" gives "abc". Without a comma the length is `npos`, so the
  // value runs to the end.
  const std::size_t start = pragma.find(key);
  if (start == std::string::npos) return {};
  const std::size_t end = pragma.find(',', start);
  return pragma.substr(start + key.size(),
                       end == std::string::npos ? end : end - start - key.size());
}

std::unique_ptr<db::ConnectionPool> pool_of(MethodServer::Pool pool) {
  if (pool == MethodServer::Pool::kUnreachable) return unreachable_pool();
  return std::make_unique<db::ConnectionPool>(test_support::standin_settings(), 4,
                                              std::chrono::seconds(5));
}

}  // namespace

MethodServer::MethodServer(const std::function<void(remote::MethodRegistry&)>& register_methods,
                           remote::ServiceOptions options, Pool pool)
    : options_(std::move(options)), pool_(pool_of(pool)) {
  register_methods(registry_);
  server_ = std::make_unique<remote::HttpServer>(registry_, *pool_, log_.sink(), options_);
  // Port 0 lets the OS choose a free port, which `port()` reads back for the client.
  server_->start("127.0.0.1", 0);
  client_ = std::make_unique<HttpTestClient>(server_->port());
}

// After `stop`, members are destroyed in reverse declaration order: the client first, then the
// server, then the pool and log it used.
MethodServer::~MethodServer() { server_->stop(); }

HttpResponse MethodServer::request(const std::string& verb, const std::string& method_and_arguments,
                                   const std::string& body) {
  const std::string session =
      session_id_.empty() ? "" : "Pragma: dssession=" + session_id_ + "\r\n";
  HttpResponse response = client_->request(verb, kPath + method_and_arguments, body, session);
  // The id is replaced by whatever the reply carries. A reply without `dssession` clears it, so
  // the next call opens a new session.
  session_id_ = session_of(response);
  return response;
}

HttpResponse MethodServer::get(const std::string& method_and_arguments) {
  HttpResponse response = request("GET", method_and_arguments);
  EXPECT_EQ(response.status, 200u) << method_and_arguments << ": " << response.body;
  return response;
}

HttpResponse MethodServer::post(const std::string& method, const std::string& body) {
  HttpResponse response = request("POST", method, body);
  EXPECT_EQ(response.status, 200u) << method << ": " << response.body;
  return response;
}

boost::json::value MethodServer::result(const std::string& method_and_arguments) {
  const HttpResponse response = get(method_and_arguments);
  // `at` throws if the body has no "result" or that array is empty.
  return boost::json::parse(response.body).at("result").at(0);
}

std::vector<boost::json::value> MethodServer::elements(const std::string& method_and_arguments) {
  const boost::json::value lista = result(method_and_arguments);
  std::vector<boost::json::value> found;
  if (lista.is_null()) return found;
  // A list result is an object whose "fields" object has the item array as its first member; the
  // "fields" of each item is collected. A null list or null array gives none.
  const boost::json::value& items = lista.at("fields").as_object().begin()->value();
  if (items.is_null()) return found;
  for (const boost::json::value& item : items.as_array()) found.push_back(item.at("fields"));
  return found;
}

}  // namespace remote_test
