#include "db/database_error.h"

#include <array>

namespace db {

DatabaseError::DatabaseError(const std::string& message, std::string sql_state, int native_code)
    : std::runtime_error(message), sql_state_(std::move(sql_state)), native_code_(native_code) {}

bool DatabaseError::connection_lost() const {
  // SQLSTATE class 08 is "connection exception" in every ODBC driver.
  if (sql_state_.rfind("08", 0) == 0) return true;
  // Drivers that report a lost link under a generic SQLSTATE: MariaDB
  // (2006 server gone, 2013 lost during query, 1927 connection killed) and
  // Oracle (3113 end-of-file on channel, 3114 not connected, 3135 lost contact,
  // 28 session killed).
  constexpr std::array kLostCodes{2006, 2013, 1927, 3113, 3114, 3135, 28};
  for (int code : kLostCodes) {
    if (native_code_ == code) return true;
  }
  return false;
}

}  // namespace db
