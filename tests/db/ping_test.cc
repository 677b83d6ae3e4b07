/*
 * db::ping leases a connection from a ConnectionPool, sends at least one operation on it and
 * reports the outcome as a bool. It gives false, not an exception, when no connection opens, when
 * the operation throws, or when no connection frees up within the pool's wait.
 */
#include "db/ping.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "db/connection.h"
#include "db/connection_pool.h"
#include "db/database_error.h"
#include "db/fault_switch.h"
#include "support/standin.h"

namespace {

using namespace std::chrono_literals;

TEST(Ping, TheStandInAnswersAndTheConnectionGoesBackToThePool) {
  // With a pool of one connection, the second ping succeeds only if the first one gave its lease
  // back.
  db::ConnectionPool pool(test_support::standin_settings(), 1, 300ms);
  EXPECT_TRUE(db::ping(pool));
  EXPECT_TRUE(db::ping(pool)) << "the one connection was given back";
  EXPECT_EQ(pool.open_count(), 1u);
}

TEST(Ping, NoConnectionOrAFailedQueryIsFalseNotAnError) {
  db::ConnectionPool unreachable(
      db::ConnectionSettings{}, 1, 300ms,
      [](const db::ConnectionSettings&) -> std::unique_ptr<db::Connection> {
        throw db::DatabaseError("banco indisponível");
      });
  EXPECT_FALSE(db::ping(unreachable));

  db::FaultSwitch failing;
  failing.fail_at(1);
  db::ConnectionPool refusing(test_support::standin_settings(), 1, 300ms,
                              [&failing](const db::ConnectionSettings& settings) {
                                auto connection = std::make_unique<db::Connection>(settings);
                                connection->set_fault_switch(&failing);
                                return connection;
                              });
  EXPECT_FALSE(db::ping(refusing));
  EXPECT_TRUE(failing.tripped());

  db::ConnectionPool busy(test_support::standin_settings(), 1, 50ms);
  // taken holds the only connection until the test ends, so ping waits its 50ms and gives up.
  const db::ConnectionPool::Lease taken = busy.lease();
  EXPECT_FALSE(db::ping(busy)) << "no connection frees up within the pool's wait";
}

}  // namespace
