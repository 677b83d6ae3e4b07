/*
 * Wraps one TCP socket to the loopback address, with every wait bounded through poll and a
 * deadline. read_reply and closed_within loop over read_some, which sets closed_ once the peer
 * ends the stream. read_reply stops when the head and its Content-Length body have arrived.
 */
#include "probe_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <stdexcept>

namespace reliability {

namespace {

using Clock = std::chrono::steady_clock;

// Clamps to 0 after the deadline, so poll never gets a negative timeout, which would mean waiting
// forever.
int remaining_ms(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The body length a reply head announces; 0 without Content-Length.
std::size_t content_length(std::string_view head) {
  // Only these two spellings are matched; with neither, or with a value from_chars cannot read,
  // the result is 0. E.g. "\r\nContent-Length: 7" gives 7.
  for (std::string_view name : {"\r\nContent-Length:", "\r\ncontent-length:"}) {
    const std::size_t at = head.find(name);
    if (at == std::string_view::npos) continue;
    std::size_t start = at + name.size();
    while (start < head.size() && head[start] == ' ') ++start;
    std::size_t length = 0;
    std::from_chars(head.data() + start, head.data() + head.size(), length);
    return length;
  }
  return 0;
}

}  // namespace

ProbeConnection::ProbeConnection(std::uint16_t port) {
  socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // If connect fails, the socket is closed before throwing, because no destructor runs when a
  // constructor throws.
  if (socket_ < 0 || connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (socket_ >= 0) close(socket_);
    throw std::runtime_error("sem conexão com 127.0.0.1:" + std::to_string(port));
  }
  const int on = 1;
  // Disables Nagle, so each small write, such as one dribbled byte, goes out at once.
  setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

ProbeConnection::~ProbeConnection() { close(socket_); }

bool ProbeConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error; EINTR is retried, and a partial
    // write advances the view.
    const ssize_t count = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// SHUT_WR lets the server see end of input while the reply can still be read.
void ProbeConnection::finish_sending() { shutdown(socket_, SHUT_WR); }

std::string ProbeConnection::read_some(std::chrono::milliseconds patience) {
  pollfd ready{socket_, POLLIN, 0};
  // A timeout or a poll failure returns "" without marking the connection closed.
  if (poll(&ready, 1, static_cast<int>(patience.count())) != 1) return {};
  char buffer[16384];
  const ssize_t count = recv(socket_, buffer, sizeof buffer, 0);
  if (count <= 0) {
    closed_ = true;
    return {};
  }
  return std::string(buffer, static_cast<std::size_t>(count));
}

std::string ProbeConnection::read_reply(std::chrono::milliseconds patience) {
  const Clock::time_point deadline = Clock::now() + patience;
  std::string reply;
  while (!closed_ && remaining_ms(deadline) > 0) {
    reply += read_some(std::chrono::milliseconds(remaining_ms(deadline)));
    const std::size_t head_end = reply.find("\r\n\r\n");
    if (head_end != std::string::npos &&
        reply.size() >=
            head_end + 4 + content_length(std::string_view(reply).substr(0, head_end))) {
      break;
    }
  }
  return reply;
}

bool ProbeConnection::closed_within(std::chrono::milliseconds patience) {
  const Clock::time_point deadline = Clock::now() + patience;
  // The do-while reads at least once, so even a 1 ms patience notices a connection that is already
  // closed.
  do {
    read_some(std::chrono::milliseconds(remaining_ms(deadline)));
  } while (!closed_ && remaining_ms(deadline) > 0);
  return closed_;
}

int reply_status(std::string_view reply) {
  // At least 12 characters are needed, so that positions 9 to 11 hold the code; "HTTP/1.1 405 ..."
  // gives 405.
  if (!reply.starts_with("HTTP/1.") || reply.size() < 12) return 0;
  int status = 0;
  std::from_chars(reply.data() + 9, reply.data() + 12, status);
  return status;
}

}  // namespace reliability
