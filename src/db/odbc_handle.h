#pragma once

// Internal to db/: the only header that includes ODBC's own headers.

#include <sql.h>
#include <sqlext.h>

#include <string>

namespace db::odbc {

// Owns one ODBC handle (environment, connection or statement) and frees it.
class Handle {
 public:
  Handle() = default;
  Handle(SQLSMALLINT type, SQLHANDLE parent);  // allocates; throws DatabaseError
  ~Handle();
  Handle(Handle&& other) noexcept;
  Handle& operator=(Handle&& other) noexcept;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  SQLHANDLE get() const { return handle_; }
  SQLSMALLINT type() const { return type_; }

 private:
  void reset();
  SQLSMALLINT type_ = 0;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// Throws DatabaseError built from the handle's diagnostics unless rc is a success.
void check(SQLRETURN rc, const Handle& handle);
void check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle);

// The process-wide ODBC environment (ODBC 3), created on first use.
SQLHENV environment();

}  // namespace db::odbc
