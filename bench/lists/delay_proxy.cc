// A TCP proxy that holds every chunk of bytes for a fixed time in each
// direction, so a loopback database behaves like one across a network:
//   delay_proxy <listen port> <target port> <delay in microseconds>
// Both ports are on 127.0.0.1. Each direction of each connection has a reader
// that stamps what it reads with the time it may leave and a writer that sends
// it then, so the delay adds to every exchange without limiting throughput.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Chunk {
  Clock::time_point due;
  std::string bytes;
};

// One direction of one connection.
class Pipe {
 public:
  Pipe(int from, int to, std::chrono::microseconds delay) : from_(from), to_(to), delay_(delay) {}

  void read_side() {
    char buffer[65536];
    for (;;) {
      ssize_t got = ::read(from_, buffer, sizeof buffer);
      std::lock_guard lock(mutex_);
      if (got <= 0) {
        closed_ = true;
        ready_.notify_one();
        return;
      }
      chunks_.push_back(
          {Clock::now() + delay_, std::string(buffer, static_cast<std::size_t>(got))});
      ready_.notify_one();
    }
  }

  void write_side() {
    for (;;) {
      Chunk chunk;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return closed_ || !chunks_.empty(); });
        if (chunks_.empty()) break;
        chunk = std::move(chunks_.front());
        chunks_.pop_front();
      }
      std::this_thread::sleep_until(chunk.due);
      if (!write_all(chunk.bytes)) break;
    }
    ::shutdown(to_, SHUT_WR);
  }

 private:
  bool write_all(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t wrote = ::write(to_, bytes.data() + sent, bytes.size() - sent);
      if (wrote <= 0) return false;
      sent += static_cast<std::size_t>(wrote);
    }
    return true;
  }

  int from_;
  int to_;
  std::chrono::microseconds delay_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Chunk> chunks_;
  bool closed_ = false;
};

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

void no_delay(int socket) {
  int on = 1;
  setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void serve(int client, int target_port, std::chrono::microseconds delay) {
  int server = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback(target_port);
  if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(client);
    ::close(server);
    return;
  }
  no_delay(client);
  no_delay(server);
  Pipe up(client, server, delay);
  Pipe down(server, client, delay);
  std::thread threads[] = {
      std::thread([&] { up.read_side(); }), std::thread([&] { up.write_side(); }),
      std::thread([&] { down.read_side(); }), std::thread([&] { down.write_side(); })};
  for (auto& thread : threads) thread.join();
  ::close(client);
  ::close(server);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: delay_proxy <listen port> <target port> <delay us>\n");
    return 2;
  }
  const int listen_port = std::atoi(argv[1]);
  const int target_port = std::atoi(argv[2]);
  const std::chrono::microseconds delay(std::atoi(argv[3]));
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  int on = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address = loopback(listen_port);
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 64) != 0) {
    std::perror("delay_proxy");
    return 1;
  }
  for (;;) {
    int client = ::accept(listener, nullptr, nullptr);
    if (client < 0) continue;
    std::thread(serve, client, target_port, delay).detach();
  }
}
