#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace reliability {

// One TCP connection to the server on 127.0.0.1, for the probes; closed when
// destroyed. Every wait is bounded by the patience it is given.
class ProbeConnection {
 public:
  // Throws std::runtime_error when nothing accepts on `port`.
  explicit ProbeConnection(std::uint16_t port);
  ~ProbeConnection();
  ProbeConnection(const ProbeConnection&) = delete;
  ProbeConnection& operator=(const ProbeConnection&) = delete;

  // Sends all of `bytes`; false when the server has closed or reset the
  // connection meanwhile (never raises SIGPIPE).
  bool send(std::string_view bytes);
  // Tells the server nothing more will come (half close).
  void finish_sending();

  // What the server sends until one whole reply has arrived (its head and a
  // Content-Length body), it closes the connection, or `patience` passes.
  std::string read_reply(std::chrono::milliseconds patience);
  // Whether the server closes the connection within `patience`; what it sends
  // meanwhile is read and dropped.
  bool closed_within(std::chrono::milliseconds patience);

  // Whether the last read ended because the server closed the connection.
  bool closed() const { return closed_; }

 private:
  // Reads what is there within `patience`; "" and closed_ at the end.
  std::string read_some(std::chrono::milliseconds patience);

  int socket_ = -1;
  bool closed_ = false;
};

// The status of a reply ("HTTP/1.1 405 Method Not Allowed" → 405); 0 when the
// text does not start with a status line.
int reply_status(std::string_view reply);

}  // namespace reliability
