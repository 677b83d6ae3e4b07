// The slow-client probe: opens many connections that send half a request and
// then nothing, or dribble it a byte at a time, while a normal client keeps
// calling EchoString. The server must keep answering the normal client and
// close every slow connection once its header time (--read-timeout) is up.
// Stops by itself once every slow connection is closed or at the bound.
//
//   slow_client_probe PORT READ_TIMEOUT_SECONDS [CONNECTIONS]
//
// Exits 0 when every slow connection was closed by the server within twice
// the read timeout plus five seconds and every normal call was answered; 1
// otherwise.
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "probe_connection.h"

namespace {

using namespace std::chrono_literals;
using reliability::ProbeConnection;

struct SlowClient {
  std::unique_ptr<ProbeConnection> connection;
  bool dribbles = false;  // sends one more byte each round instead of nothing
  bool closed = false;
};

const std::string kPartial =
    "GET /datasnap/rest/TServerMethods1/EchoString/lento HTTP/1.1\r\nHost: x\r\nX-Lento: ";

bool normal_call_answered(std::uint16_t port) {
  try {
    ProbeConnection connection(port);
    connection.send(
        "GET /datasnap/rest/TServerMethods1/EchoString/normal HTTP/1.1\r\nHost: x\r\n\r\n");
    return reliability::reply_status(connection.read_reply(10s)) == 200;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: slow_client_probe PORT READ_TIMEOUT_SECONDS [CONNECTIONS]\n";
    return 2;
  }
  const auto port = static_cast<std::uint16_t>(std::stoul(argv[1]));
  const std::chrono::seconds read_timeout(std::stoul(argv[2]));
  const std::size_t count = argc > 3 ? std::stoul(argv[3]) : 300;
  const auto bound = read_timeout * 2 + 5s;

  std::vector<SlowClient> clients(count);
  for (std::size_t i = 0; i < count; ++i) {
    clients[i].connection = std::make_unique<ProbeConnection>(port);
    clients[i].dribbles = i % 2 == 1;
    clients[i].connection->send(kPartial.substr(0, clients[i].dribbles ? 10 : kPartial.size()));
  }

  const auto start = std::chrono::steady_clock::now();
  std::size_t closed = 0;
  std::size_t normal_calls = 0;
  std::size_t normal_answered = 0;
  while (closed < count && std::chrono::steady_clock::now() - start < bound) {
    for (SlowClient& client : clients) {
      if (client.closed) continue;
      if (client.dribbles && !client.connection->send("a")) client.closed = true;
      if (!client.closed && client.connection->closed_within(1ms)) client.closed = true;
      if (client.closed) ++closed;
    }
    ++normal_calls;
    if (normal_call_answered(port)) ++normal_answered;
    std::this_thread::sleep_for(250ms);
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  std::cout << "slow clients: " << count << " connections (half idle, half dribbling), " << closed
            << " closed by the server after " << seconds.count() / 1000.0 << " s (read timeout "
            << read_timeout.count() << " s); normal calls meanwhile " << normal_calls
            << ", answered " << normal_answered << "\n";
  return closed == count && normal_answered == normal_calls ? 0 : 1;
}
