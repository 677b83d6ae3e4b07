#include "method_server.h"

#include <chrono>

#include <gtest/gtest.h>
#include <boost/json/parse.hpp>

#include "support/standin.h"

namespace remote_test {

namespace {

const std::string kPath = "/datasnap/rest/TServerMethods1/";

// The dssession value of a reply's Pragma header.
std::string session_of(const HttpResponse& response) {
  const std::string pragma = response.header("pragma");
  const std::string key = "dssession=";
  const std::size_t start = pragma.find(key);
  if (start == std::string::npos) return {};
  const std::size_t end = pragma.find(',', start);
  return pragma.substr(start + key.size(),
                       end == std::string::npos ? end : end - start - key.size());
}

}  // namespace

MethodServer::MethodServer(const std::function<void(remote::MethodRegistry&)>& register_methods)
    : pool_(test_support::standin_settings(), 2, std::chrono::seconds(5)) {
  register_methods(registry_);
  server_ = std::make_unique<remote::HttpServer>(registry_, pool_, log_.sink(), options_);
  server_->start("127.0.0.1", 0);
  client_ = std::make_unique<HttpTestClient>(server_->port());
}

MethodServer::~MethodServer() { server_->stop(); }

HttpResponse MethodServer::get(const std::string& method_and_arguments) {
  const std::string session =
      session_id_.empty() ? "" : "Pragma: dssession=" + session_id_ + "\r\n";
  HttpResponse response = client_->get(kPath + method_and_arguments, session);
  EXPECT_EQ(response.status, 200u) << method_and_arguments << ": " << response.body;
  session_id_ = session_of(response);
  return response;
}

boost::json::value MethodServer::result(const std::string& method_and_arguments) {
  const HttpResponse response = get(method_and_arguments);
  return boost::json::parse(response.body).at("result").at(0);
}

}  // namespace remote_test
