// The HTTP host with the utility methods on a loopback port, for the
// EchoString load test (run.sh). No database is needed: EchoString leases no
// connection, and a session module that cannot reach the database is created
// all the same. Stops on SIGINT or SIGTERM.
//
//   echo_server <port>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "db/connection_pool.h"
#include "remote/http_server.h"
#include "remote/method_registry.h"
#include "services/utility/utility_methods.h"

namespace {

std::string environment_or(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: echo_server <port>\n";
    return 2;
  }
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  db::ConnectionSettings settings;
  settings.connection_string = environment_or("ECHO_ODBC_CONNECTION", "DRIVER={none}");
  db::ConnectionPool pool(settings, 4);
  remote::MethodRegistry registry;
  services::utility::register_utility_methods(registry);
  remote::ServiceOptions service_options;
  remote::HttpServerOptions options;
  options.io_threads = std::stoul(environment_or("ECHO_IO_THREADS", "1"));
  remote::HttpServer server(
      registry, pool, [](const std::string&) {}, service_options, options);
  server.start("127.0.0.1", static_cast<std::uint16_t>(std::stoul(argv[1])));
  std::cout << "listening on 127.0.0.1:" << server.port() << std::endl;

  int signal = 0;
  sigwait(&stop_signals, &signal);
  server.stop();
  return 0;
}
