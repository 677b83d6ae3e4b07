#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace remote_test {

struct HttpResponse {
  unsigned status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;

  std::string header(const std::string& lower_case_name) const;
};

// A blocking HTTP/1.1 client over one loopback TCP connection, kept alive
// between requests. Every receive gives up after ten seconds so a server fault
// fails the test instead of hanging it.
class HttpTestClient {
 public:
  explicit HttpTestClient(std::uint16_t port);
  ~HttpTestClient();
  HttpTestClient(const HttpTestClient&) = delete;
  HttpTestClient& operator=(const HttpTestClient&) = delete;

  HttpResponse request(const std::string& verb, const std::string& target,
                       const std::string& body = {}, const std::string& extra_headers = {});
  HttpResponse get(const std::string& target, const std::string& extra_headers = {}) {
    return request("GET", target, {}, extra_headers);
  }

  // Sends bytes as they are, for requests no well-behaved client would send.
  void send_raw(const std::string& bytes);
  // Reads one response; throws std::runtime_error when the connection closes first.
  HttpResponse read_response();
  // True when the server closed the connection (end of stream or reset).
  bool closed_by_server();

 private:
  std::string read_more();

  int socket_ = -1;
  std::string pending_;
};

}  // namespace remote_test
