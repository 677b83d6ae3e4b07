#include "host/http_remote_server.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "db/connection.h"
#include "db/connection_pool.h"
#include "db/database_error.h"
#include "remote/method_registry.h"

namespace {

// A port nothing listens on right now.
int free_port() {
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return ntohs(address.sin_port);
}

class HttpRemoteServerTest : public ::testing::Test {
 protected:
  // The pool records the user of every connection it is asked to open.
  db::ConnectionPool pool_{{}, 1, std::chrono::milliseconds(100),
                           [this](const db::ConnectionSettings& settings) -> std::unique_ptr<db::Connection> {
                             users_asked_.push_back(settings.user);
                             throw db::DatabaseError("sem banco nos testes");
                           }};
  std::vector<std::string> users_asked_;
  remote::MethodRegistry registry_;
  remote::ServiceOptions service_options_;
  host::HttpRemoteServer server_{registry_, pool_, [](const std::string&) {}, service_options_, {},
                                 "127.0.0.1"};
};

TEST_F(HttpRemoteServerTest, EachStartHandsTheCurrentCredentialsToThePool) {
  std::string user = "primeiro";
  server_.take_credentials_from([&user] {
    db::ConnectionSettings settings;
    settings.user = user;
    return settings;
  });
  server_.start(free_port());
  EXPECT_THROW(pool_.lease(), db::DatabaseError);
  user = "digitado no diálogo";
  server_.start(free_port());  // the bootstrap restarts the server at every pass
  EXPECT_THROW(pool_.lease(), db::DatabaseError);
  EXPECT_EQ(users_asked_, (std::vector<std::string>{"primeiro", "digitado no diálogo"}));
  server_.stop();
  server_.stop();
}

TEST_F(HttpRemoteServerTest, PortOutsideTheValidRangeOrInUseIsRefused) {
  EXPECT_THROW(server_.start(0), std::runtime_error);
  EXPECT_THROW(server_.start(70000), std::runtime_error);
  const int port = free_port();
  server_.start(port);
  host::HttpRemoteServer second(registry_, pool_, [](const std::string&) {}, service_options_, {},
                                "127.0.0.1");
  EXPECT_THROW(second.start(port), std::runtime_error);
}

}  // namespace
