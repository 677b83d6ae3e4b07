#pragma once

#include <stdexcept>
#include <string>

namespace db {

// Raised for every failure the database reports. what() is the database's own
// message text (vendor tags such as "[ma-3.1.15]" stripped), which is what the
// server logs and what a device receives in an error reply.
class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const std::string& message, std::string sql_state = {},
                         int native_code = 0);

  const std::string& sql_state() const { return sql_state_; }
  int native_code() const { return native_code_; }

  // True when the failure means the connection itself is gone (server killed it,
  // network dropped), so the connection must not be used again.
  bool connection_lost() const;

 private:
  std::string sql_state_;
  int native_code_;
};

// Raised when a value that a statement would insert as it stands is not of the
// expected form (an integer, a decimal, an identifier). Nothing reaches the
// database in that case.
class InvalidSqlValue : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace db
