/*
 * Implements a blocking HTTP/1.1 test client over one loopback TCP socket that has a receive
 * timeout. `request` builds a message with `Host` and `Content-Length`, writes it through
 * `send_raw`, then parses one reply with `read_response`. Bytes received past the end of one reply
 * stay in `pending_`, so the next `read_response` or `closed_by_server` starts from them; replies
 * must be read in the order their requests were sent. `read_more` reports a timeout and a closed
 * connection as two distinct `runtime_error` texts, and `closed_by_server` tells them apart by
 * that text.
 */
#include "http_test_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace remote_test {

namespace {

// Applies to each `recv` call separately, so a slow reply that keeps arriving in pieces can take
// longer than this in total.
constexpr int kReceiveTimeoutSeconds = 10;

// The `unsigned char` parameter keeps `tolower` defined for bytes above 127; used only to build
// header-map keys.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::string HttpResponse::header(const std::string& lower_case_name) const {
  const auto found = headers.find(lower_case_name);
  return found == headers.end() ? std::string() : found->second;
}

HttpTestClient::HttpTestClient(std::uint16_t port) {
  socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket_ < 0) throw std::system_error(errno, std::generic_category(), "socket");
  timeval timeout{kReceiveTimeoutSeconds, 0};
  ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // `errno` is saved before `close`, because `close` may overwrite it before the exception is
  // built.
  if (::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    const int error = errno;
    ::close(socket_);
    throw std::system_error(error, std::generic_category(), "connect");
  }
}

HttpTestClient::~HttpTestClient() { ::close(socket_); }

HttpResponse HttpTestClient::request(const std::string& verb, const std::string& target,
                                     const std::string& body, const std::string& extra_headers) {
  // `extra_headers` is spliced in just before `Content-Length`, so each header in it must end with
  // CRLF. `Content-Length` is always sent, as "0" for an empty body.
  send_raw(verb + " " + target + " HTTP/1.1\r\nHost: localhost\r\n" + extra_headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  return read_response();
}

void HttpTestClient::send_raw(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // `MSG_NOSIGNAL` turns a write to a connection the server has closed into a `send` error
    // instead of a `SIGPIPE` that would end the test process. The loop resends the rest after a
    // partial write.
    const ssize_t n = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0) throw std::system_error(errno, std::generic_category(), "send");
    sent += static_cast<std::size_t>(n);
  }
}

std::string HttpTestClient::read_more() {
  char buffer[16384];
  const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
  // With `SO_RCVTIMEO` set, a `recv` that times out fails with `EAGAIN` or `EWOULDBLOCK`. A return
  // of 0 (orderly close) and any other failure, such as a reset, are both reported as a close.
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
    throw std::runtime_error("receive timed out");
  if (n <= 0) throw std::runtime_error("connection closed by the server");
  return std::string(buffer, static_cast<std::size_t>(n));
}

HttpResponse HttpTestClient::read_response() {
  std::size_t header_end;
  while ((header_end = pending_.find("\r\n\r\n")) == std::string::npos) pending_ += read_more();

  HttpResponse response;
  const std::string head = pending_.substr(0, header_end);
  std::size_t line_end = head.find("\r\n");
  const std::string status_line = head.substr(0, line_end);
  // The code takes the text after the first space and lets `stoul` stop at the next one, e.g.
  // "HTTP/1.1 404 Not Found" gives "404 Not Found", which gives 404.
  response.status =
      static_cast<unsigned>(std::stoul(status_line.substr(status_line.find(' ') + 1)));
  // `start` skips the CRLF that ended the previous line. On the last line `find` returns `npos`,
  // so `substr` runs to the end of the head and the loop stops.
  while (line_end != std::string::npos) {
    const std::size_t start = line_end + 2;
    line_end = head.find("\r\n", start);
    const std::string line = head.substr(start, line_end - start);
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::size_t value_start = colon + 1;
    while (value_start < line.size() && line[value_start] == ' ') ++value_start;
    // The name is lower-cased and leading spaces of the value are dropped; trailing spaces stay. A
    // repeated header keeps its last value.
    response.headers[lower(line.substr(0, colon))] = line.substr(value_start);
  }

  // A reply without `Content-Length` is read as having an empty body. Chunked bodies are not
  // decoded.
  const std::size_t length = std::stoul(
      response.header("content-length").empty() ? "0" : response.header("content-length"));
  // The 4 bytes removed along with the head are the blank-line CRLF CRLF.
  pending_.erase(0, header_end + 4);
  while (pending_.size() < length) pending_ += read_more();
  response.body = pending_.substr(0, length);
  // Anything after this body stays buffered for the next response.
  pending_.erase(0, length);
  return response;
}

bool HttpTestClient::closed_by_server() {
  try {
    pending_ += read_more();
    return false;
  } catch (const std::runtime_error& error) {
    // Only the close message gives true; a timeout gives false. Data that did arrive is kept in
    // `pending_` for a later `read_response`.
    return std::string(error.what()) == "connection closed by the server";
  }
}

}  // namespace remote_test
