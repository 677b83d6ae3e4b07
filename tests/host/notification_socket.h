#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/temporary_folder.h"

namespace host_test {

// A service manager's notification socket: a datagram socket in a temporary
// folder, named in NOTIFY_SOCKET while the object lives.
class NotificationSocket {
 public:
  NotificationSocket() {
    socket_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (folder_ / "notify").string();
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    bound_ = bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    setenv("NOTIFY_SOCKET", path.c_str(), 1);
  }
  ~NotificationSocket() {
    unsetenv("NOTIFY_SOCKET");
    close(socket_);
  }
  NotificationSocket(const NotificationSocket&) = delete;
  NotificationSocket& operator=(const NotificationSocket&) = delete;

  bool bound() const { return bound_; }
  // The next datagram, or nothing when none came within `wait_ms`.
  std::optional<std::string> next(int wait_ms = 0) {
    pollfd ready{socket_, POLLIN, 0};
    if (poll(&ready, 1, wait_ms) <= 0) return std::nullopt;
    char buffer[1024];
    const ssize_t size = recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (size < 0) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(size));
  }

 private:
  test_support::TemporaryFolder folder_;
  int socket_ = -1;
  bool bound_ = false;
};

}  // namespace host_test
