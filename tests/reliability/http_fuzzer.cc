// The malformed-HTTP and hostile-JSON fuzzer: sends requests of every kind in
// malformed_requests.h and bodies of every kind in hostile_json.h to a running
// server on 127.0.0.1, one connection each, and checks after every batch that
// the server still answers a plain EchoString. Stops by itself: after the
// requests asked for or the time limit, whichever comes first.
//
//   http_fuzzer PORT [--malformed N] [--json N] [--seed S] [--time-limit SECONDS]
//
// Prints the figures: requests sent per kind and what came back. Exits 0 when
// every request got a reply or a closed connection within its patience and
// the server answered every check; 1 otherwise (a hang, a server that stopped).
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "hostile_json.h"
#include "malformed_requests.h"
#include "probe_connection.h"

namespace {

using namespace std::chrono_literals;
using reliability::ProbeConnection;

constexpr std::size_t kBatch = 500;    // requests between two checks
constexpr auto kWirePatience = 10s;    // a malformed request's reply or close
constexpr auto kMethodPatience = 60s;  // a hostile body reaches the database

struct Settings {
  std::uint16_t port = 0;
  std::size_t malformed = 20000;
  std::size_t json = 600;
  std::uint64_t seed = 20261213;
  std::chrono::seconds time_limit{600};
};

// What came back for the requests of one kind.
struct Outcomes {
  std::size_t sent = 0;
  std::map<std::string, std::size_t> by_outcome;  // "400", "closed", "no answer", ...
};

class Fuzzer {
 public:
  explicit Fuzzer(const Settings& settings) : settings_(settings), random_(settings.seed) {}

  int run() {
    const auto& kinds = reliability::malformed_request_kinds();
    for (std::size_t i = 0; i < settings_.malformed && within_time(); ++i) {
      const auto& kind = kinds[i % kinds.size()];
      send(malformed_[kind.name], kind.make(random_), kWirePatience);
      if ((i + 1) % kBatch == 0) check_alive();
    }
    const auto& json_kinds = reliability::hostile_json_kinds();
    const auto& targets = reliability::json_targets();
    for (std::size_t i = 0; i < settings_.json && within_time(); ++i) {
      const auto& kind = json_kinds[i % json_kinds.size()];
      const std::string body = kind.make(random_);
      const std::string& target = targets[(i / json_kinds.size()) % targets.size()];
      send(json_[kind.name],
           "POST " + target +
               " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body,
           kMethodPatience);
      if ((i + 1) % (kBatch / 10) == 0) check_alive();
    }
    check_alive();
    report();
    return failed() ? 1 : 0;
  }

 private:
  bool within_time() const {
    return std::chrono::steady_clock::now() - start_ < settings_.time_limit;
  }
  bool failed() const { return dead_ || hangs_ > 0 || checks_failed_ > 0; }

  void send(Outcomes& outcomes, const std::string& bytes, std::chrono::milliseconds patience) {
    if (dead_) return;
    ++outcomes.sent;
    try {
      ProbeConnection connection(settings_.port);
      connection.send(bytes);
      connection.finish_sending();
      const std::string reply = connection.read_reply(patience);
      const int status = reliability::reply_status(reply);
      std::string outcome = status != 0           ? std::to_string(status)
                            : connection.closed() ? "closed"
                                                  : "no answer";
      if (outcome == "no answer") ++hangs_;
      ++outcomes.by_outcome[outcome];
    } catch (const std::exception&) {
      dead_ = true;  // nothing accepts any more
    }
  }

  // A plain call must still be answered, and answered right.
  void check_alive() {
    if (dead_) return;
    ++checks_;
    try {
      ProbeConnection connection(settings_.port);
      connection.send(
          "GET /datasnap/rest/TServerMethods1/EchoString/vivo HTTP/1.1\r\nHost: x\r\n\r\n");
      const std::string reply = connection.read_reply(kWirePatience);
      if (reliability::reply_status(reply) != 200 ||
          reply.find("{\"result\":[\"vivo\"]}") == std::string::npos) {
        ++checks_failed_;
      }
    } catch (const std::exception&) {
      dead_ = true;
    }
  }

  static std::size_t total(const std::map<std::string, Outcomes>& kinds) {
    std::size_t sum = 0;
    for (const auto& [name, outcomes] : kinds) sum += outcomes.sent;
    return sum;
  }

  static void print(const char* title, const std::map<std::string, Outcomes>& kinds) {
    std::cout << "fuzzer: " << title << ": " << total(kinds) << " requests, " << kinds.size()
              << " kinds\n";
    for (const auto& [name, outcomes] : kinds) {
      std::cout << "  " << name << ": " << outcomes.sent;
      for (const auto& [outcome, count] : outcomes.by_outcome)
        std::cout << ", " << outcome << " " << count;
      std::cout << "\n";
    }
  }

  void report() const {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start_)
            .count();
    std::cout << "fuzzer: seed " << settings_.seed << ", " << seconds << " s\n";
    print("malformed HTTP", malformed_);
    print("hostile JSON", json_);
    std::cout << "fuzzer: liveness checks " << checks_ << ", failed " << checks_failed_
              << "; requests without "
              << "reply or close " << hangs_ << "; server "
              << (dead_ ? "STOPPED ACCEPTING" : "alive") << "\n";
  }

  Settings settings_;
  reliability::Random random_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::map<std::string, Outcomes> malformed_;
  std::map<std::string, Outcomes> json_;
  std::size_t checks_ = 0;
  std::size_t checks_failed_ = 0;
  std::size_t hangs_ = 0;
  bool dead_ = false;
};

Settings parse(int argc, char** argv) {
  if (argc < 2)
    throw std::invalid_argument(
        "usage: http_fuzzer PORT [--malformed N] [--json N] [--seed S] [--time-limit S]");
  Settings settings;
  settings.port = static_cast<std::uint16_t>(std::stoul(argv[1]));
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const unsigned long long value = std::stoull(argv[i + 1]);
    if (name == "--malformed")
      settings.malformed = value;
    else if (name == "--json")
      settings.json = value;
    else if (name == "--seed")
      settings.seed = value;
    else if (name == "--time-limit")
      settings.time_limit = std::chrono::seconds(value);
    else
      throw std::invalid_argument("unknown option " + name);
  }
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Fuzzer(parse(argc, argv)).run();
  } catch (const std::exception& error) {
    std::cerr << "http_fuzzer: " << error.what() << "\n";
    return 2;
  }
}
