#include "db/connection_pool.h"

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
  void kill(const std::string& id) { admin_.execute("KILL CONNECTION " + id); }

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
  EXPECT_EQ(pool_.open_count(), 1u);
}

TEST_F(ConnectionPoolTest, NeverOpensMoreThanItsCapacity) {
  auto a = pool_.lease();
  auto b = pool_.lease();
  EXPECT_THROW(pool_.lease(), db::DatabaseError);
  EXPECT_EQ(pool_.open_count(), 2u);
}

TEST_F(ConnectionPoolTest, ConnectionKilledWhileIdleIsReplacedOnLease) {
  std::string killed;
  {
    auto lease = pool_.lease();
    killed = session_id(*lease);
  }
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
      EXPECT_TRUE(error.connection_lost()) << error.sql_state() << " " << error.native_code();
    }
    EXPECT_TRUE(lease->broken());
  }
  EXPECT_EQ(pool_.open_count(), 0u);
  auto lease = pool_.lease();
  EXPECT_NE(session_id(*lease), killed);
}

TEST_F(ConnectionPoolTest, StatementErrorKeepsTheConnectionInThePool) {
  std::string id;
  {
    auto lease = pool_.lease();
    id = session_id(*lease);
    EXPECT_THROW(lease->query("SELEC errado"), db::DatabaseError);
  }
  auto lease = pool_.lease();
  EXPECT_EQ(session_id(*lease), id);
}

TEST_F(ConnectionPoolTest, WrongCredentialsFreeTheSlot) {
  db::ConnectionSettings wrong = test_support::standin_settings();
  wrong.password = "errada";
  db::ConnectionPool pool(wrong, 1, 100ms);
  EXPECT_THROW(pool.lease(), db::DatabaseError);
  EXPECT_EQ(pool.open_count(), 0u);
  pool.update_settings(test_support::standin_settings());
  auto lease = pool.lease();
  EXPECT_EQ(lease->query("SELECT 1 AS UM FROM DUAL").text(0, "UM"), "1");
}

TEST_F(ConnectionPoolTest, ManyThreadsShareTheBoundedPool) {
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
  EXPECT_LE(most_in_use.load(), 3);
  EXPECT_LE(pool.open_count(), 3u);
}

}  // namespace
