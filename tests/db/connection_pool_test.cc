/*
 * Runs the connection pool against a live server reached through the test settings, checking
 * reuse, capacity and the handling of lost connections. A test recognises a server session by
 * CONNECTION_ID() and kills sessions through a separate admin connection, so it can tell a reused
 * connection from a new one. A lease goes back to the pool when it leaves scope, which is why most
 * tests lease inside a block and lease again after it. The last tests cover a failed login, a host
 * that accepts but never answers, and eight threads sharing three connections.
 */
#include "db/connection_pool.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "db/connection.h"
#include "db/database_error.h"
#include "support/standin.h"

namespace {

using namespace std::chrono_literals;

std::string session_id(db::Connection& connection) {
  return connection.query("SELECT CONNECTION_ID() AS ID FROM DUAL").text(0, "ID");
}

class ConnectionPoolTest : public ::testing::Test {
 protected:
  // Runs on admin_, a connection opened outside the pool, so it never counts toward the pool's
  // capacity or open_count.
  void kill(const std::string& id) { admin_.execute("KILL CONNECTION " + id); }

  // At most two connections; members are built in declaration order, so the pool exists before
  // admin_.
  db::ConnectionPool pool_{test_support::standin_settings(), 2, 300ms};
  db::Connection admin_{test_support::standin_settings()};
};

TEST_F(ConnectionPoolTest, ReturnedConnectionIsReused) {
  std::string first;
  {
    auto lease = pool_.lease();
    first = session_id(*lease);
  }
  auto lease = pool_.lease();
  EXPECT_EQ(session_id(*lease), first);
  // Only one connection was ever opened, so the second lease got the same session back.
  EXPECT_EQ(pool_.open_count(), 1u);
}

TEST_F(ConnectionPoolTest, NeverOpensMoreThanItsCapacity) {
  auto a = pool_.lease();
  auto b = pool_.lease();
  // With both slots leased, a third lease fails with DatabaseError instead of opening a third
  // connection.
  EXPECT_THROW(pool_.lease(), db::DatabaseError);
  EXPECT_EQ(pool_.open_count(), 2u);
}

TEST_F(ConnectionPoolTest, ConnectionKilledWhileIdleIsReplacedOnLease) {
  std::string killed;
  {
    auto lease = pool_.lease();
    killed = session_id(*lease);
  }
  // The session dies while idle in the pool; the next lease must open a new one in its place,
  // still counting one connection.
  kill(killed);
  auto lease = pool_.lease();
  std::string replacement = session_id(*lease);
  EXPECT_NE(replacement, killed);
  EXPECT_EQ(pool_.open_count(), 1u);
}

TEST_F(ConnectionPoolTest, ConnectionKilledDuringUseIsDiscardedOnReturn) {
  std::string killed;
  {
    auto lease = pool_.lease();
    killed = session_id(*lease);
    kill(killed);
    try {
      lease->query("SELECT 1 FROM DUAL");
      FAIL() << "a killed connection answered";
    } catch (const db::DatabaseError& error) {
      // A killed session must report a lost connection, not an ordinary statement error, and mark
      // the connection broken so the pool drops it when the lease ends.
      EXPECT_TRUE(error.connection_lost()) << error.sql_state() << " " << error.native_code();
    }
    EXPECT_TRUE(lease->broken());
  }
  // The broken connection was discarded on return instead of kept, leaving none open.
  EXPECT_EQ(pool_.open_count(), 0u);
  auto lease = pool_.lease();
  EXPECT_NE(session_id(*lease), killed);
}

TEST_F(ConnectionPoolTest, StatementErrorKeepsTheConnectionInThePool) {
  std::string id;
  {
    auto lease = pool_.lease();
    id = session_id(*lease);
    // A syntax error leaves the connection usable, so it goes back to the pool and the same
    // session is leased again.
    EXPECT_THROW(lease->query("SELEC errado"), db::DatabaseError);
  }
  auto lease = pool_.lease();
  EXPECT_EQ(session_id(*lease), id);
}

TEST_F(ConnectionPoolTest, WrongCredentialsFreeTheSlot) {
  db::ConnectionSettings wrong = test_support::standin_settings();
  wrong.password = "errada";
  db::ConnectionPool pool(wrong, 1, 100ms);
  // With capacity 1, the failed login must give its slot back, or the lease after update_settings
  // could not open a connection.
  EXPECT_THROW(pool.lease(), db::DatabaseError);
  EXPECT_EQ(pool.open_count(), 0u);
  pool.update_settings(test_support::standin_settings());
  auto lease = pool.lease();
  EXPECT_EQ(lease->query("SELECT 1 AS UM FROM DUAL").text(0, "UM"), "1");
}

// A database host that takes the connection and never answers (hung, or
// behind something that swallows the traffic) must not hold a call for ever:
// the lease fails once the login timeout has passed, with the clear text.
TEST_F(ConnectionPoolTest, DatabaseThatNeverAnswersFailsTheLeaseAfterTheLoginTimeout) {
  const int silent = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // Binding port 0 on loopback lets the system pick a free port, which getsockname reads back.
  // After listen, the kernel completes the TCP handshake, but nothing ever answers.
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), size), 0);
  ASSERT_EQ(listen(silent, 4), 0);  // the system takes the connection; nobody speaks
  getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size);
  db::ConnectionSettings silent_host = test_support::standin_settings();
  silent_host.database = "127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/vorn";
  // With a one-second login timeout the lease must fail soon, carrying the "no connection" text,
  // instead of waiting for ever.
  silent_host.login_timeout = 1s;
  db::ConnectionPool pool(silent_host, 1, 100ms);
  try {
    pool.lease();
    ADD_FAILURE() << "a host that never answers gave a connection";
  } catch (const db::DatabaseError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("Sem conexão com o banco de dados: "))
        << error.what();
  }
  EXPECT_EQ(pool.open_count(), 0u);
  close(silent);
}

TEST_F(ConnectionPoolTest, ManyThreadsShareTheBoundedPool) {
  // Three connections shared by 8 threads × 15 leases each; the test expects no lease to fail.
  db::ConnectionPool pool(test_support::standin_settings(), 3, 10s);
  std::atomic<int> in_use{0};
  std::atomic<int> most_in_use{0};
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 15; ++i) {
        try {
          auto lease = pool.lease();
          // in_use counts leases held at once. The compare-exchange loop raises most_in_use to the
          // highest count seen, since a failed exchange reloads seen and the loop retries while
          // now is still larger.
          int now = ++in_use;
          int seen = most_in_use.load();
          while (now > seen && !most_in_use.compare_exchange_weak(seen, now)) {
          }
          lease->query("SELECT 1 FROM DUAL");
          --in_use;
        } catch (...) {
          ++failures;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
  // No more than three leases were ever out at once, and no more than three connections were
  // opened.
  EXPECT_LE(most_in_use.load(), 3);
  EXPECT_LE(pool.open_count(), 3u);
}

}  // namespace
