#include "host/http_remote_server.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "db/connection.h"
#include "db/connection_pool.h"
#include "db/database_error.h"
#include "free_loopback_port.h"
#include "remote/method_registry.h"

namespace {

using host_test::free_loopback_port;

class HttpRemoteServerTest : public ::testing::Test {
 protected:
  // The pool records the user of every connection it is asked to open.
  db::ConnectionPool pool_{
      {},
      1,
      std::chrono::milliseconds(100),
      [this](const db::ConnectionSettings& settings) -> std::unique_ptr<db::Connection> {
        users_asked_.push_back(settings.user);
        throw db::DatabaseError("sem banco nos testes");
      }};
  std::vector<std::string> users_asked_;
  remote::MethodRegistry registry_;
  remote::ServiceOptions service_options_;
  host::HttpRemoteServer server_{registry_,        pool_, [](const std::string&) {},
                                 service_options_, {},    "127.0.0.1"};
};

TEST_F(HttpRemoteServerTest, EachStartHandsTheCurrentCredentialsToThePool) {
  std::string user = "primeiro";
  server_.take_credentials_from([&user] {
    db::ConnectionSettings settings;
    settings.user = user;
    return settings;
  });
  server_.start(free_loopback_port());
  EXPECT_THROW(pool_.lease(), db::DatabaseError);
  user = "digitado no diálogo";
  server_.start(free_loopback_port());  // the bootstrap restarts the server at every pass
  EXPECT_THROW(pool_.lease(), db::DatabaseError);
  EXPECT_EQ(users_asked_, (std::vector<std::string>{"primeiro", "digitado no diálogo"}));
  server_.stop();
  server_.stop();
}

TEST_F(HttpRemoteServerTest, PortOutsideTheValidRangeOrInUseIsRefused) {
  EXPECT_THROW(server_.start(0), std::runtime_error);
  EXPECT_THROW(server_.start(70000), std::runtime_error);
  const int port = free_loopback_port();
  server_.start(port);
  host::HttpRemoteServer second(
      registry_, pool_, [](const std::string&) {}, service_options_, {}, "127.0.0.1");
  EXPECT_THROW(second.start(port), std::runtime_error);
}

}  // namespace
