#include "db/ping.h"

#include <string_view>

#include "db/connection.h"
#include "db/connection_pool.h"

namespace db {

namespace {

// Runs on Oracle and on the stand-in alike, and touches no table.
constexpr std::string_view kTrivialQuery = "SELECT 1 FROM DUAL";

}  // namespace

bool ping(ConnectionPool& pool) {
  try {
    ConnectionPool::Lease connection = pool.lease();
    connection->query(kTrivialQuery);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace db
