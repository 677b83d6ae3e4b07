/*
 * Checks host::HttpRemoteServer's start and stop against a connection pool that never reaches a
 * database. The fixture's pool factory records the user it is asked for and then throws
 * DatabaseError. Leasing from the pool after a start therefore shows which credentials that start
 * handed over. The other tests check the messages for an out-of-range port, a busy port and an
 * address that cannot be bound.
 */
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
        // The user is recorded before the throw, so every lease attempt leaves its user even
        // though it fails.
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
  // The callback reads user by reference, so changing the variable changes what the next start
  // hands over.
  server_.take_credentials_from([&user] {
    db::ConnectionSettings settings;
    settings.user = user;
    return settings;
  });
  server_.start(free_loopback_port());
  // The lease must fail at the factory, after the factory has seen the credentials of the latest
  // start.
  EXPECT_THROW(pool_.lease(), db::DatabaseError);
  user = "digitado no diálogo";
  server_.start(free_loopback_port());  // the bootstrap restarts the server at every pass
  EXPECT_THROW(pool_.lease(), db::DatabaseError);
  EXPECT_EQ(users_asked_, (std::vector<std::string>{"primeiro", "digitado no diálogo"}));
  server_.stop();
  // stop is called twice; an exception from the second call would fail the test.
  server_.stop();
}

TEST_F(HttpRemoteServerTest, PortOutsideTheValidRangeOrInUseIsRefused) {
  // 0 and 70000 lie outside 1 to 65535 and are refused with runtime_error.
  EXPECT_THROW(server_.start(0), std::runtime_error);
  EXPECT_THROW(server_.start(70000), std::runtime_error);
  const int port = free_loopback_port();
  server_.start(port);
  host::HttpRemoteServer second(
      registry_, pool_, [](const std::string&) {}, service_options_, {}, "127.0.0.1");
  try {
    second.start(port);
    ADD_FAILURE() << "a second listener on the same port";
  } catch (const std::runtime_error& error) {
    // What the operator reads: the port and why, nothing of the network
    // library's insides.
    EXPECT_EQ(std::string(error.what()),
              "Porta " + std::to_string(port) + " em uso por outro programa");
  }
  server_.stop();
  // Once the first server has stopped, the second can bind the same port.
  EXPECT_NO_THROW(second.start(port)) << "free again";
}

TEST_F(HttpRemoteServerTest, AnAddressThatIsNoneOfThisMachineIsSaidPlainly) {
  struct Case {
    const char* address;
    const char* message;
  };
  // The first address is well formed but belongs to no local interface; the second is not an
  // address at all. Each gives its own exact message.
  const Case cases[] = {
      {"10.255.255.254", "Endereço 10.255.255.254 não pertence a esta máquina"},
      {"nenhum", "Endereço inválido para escutar: nenhum"},
  };
  for (const Case& c : cases) {
    host::HttpRemoteServer server(
        registry_, pool_, [](const std::string&) {}, service_options_, {}, c.address);
    try {
      server.start(free_loopback_port());
      ADD_FAILURE() << c.address << " was bound";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
