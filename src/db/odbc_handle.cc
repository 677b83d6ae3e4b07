/*
 * Owns ODBC handles, freeing each one on destruction or reset. A failed return code becomes a
 * DatabaseError built from the handle's first diagnostic record. Allocation, the check() overloads
 * and the process-wide environment all report failures through that path.
 */
#include "db/odbc_handle.h"

#include <utility>

#include "db/database_error.h"

namespace db::odbc {
namespace {

// Drivers prefix their messages with vendor tags ("[ma-3.1.15][10.11.19-MariaDB]",
// "[Oracle][ODBC][Ora]"); the database's own text is what follows them.
std::string strip_vendor_tags(std::string message) {
  std::size_t start = 0;
  // Each leading bracketed tag is skipped in turn, then any blanks, so "[A][B] text" gives "text".
  // A "[" with no "]" ends the stripping and stays in the message.
  while (start < message.size() && message[start] == '[') {
    std::size_t close = message.find(']', start);
    if (close == std::string::npos) break;
    start = close + 1;
  }
  while (start < message.size() && message[start] == ' ') ++start;
  return message.substr(start);
}

DatabaseError error_from_diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  SQLCHAR state[6] = {0};
  SQLINTEGER native = 0;
  SQLCHAR text[2048] = {0};
  SQLSMALLINT length = 0;
  // Only the first diagnostic record is read. `state` has room for the five-character SQLSTATE and
  // its terminator.
  SQLRETURN rc = SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length);
  if (!SQL_SUCCEEDED(rc)) return DatabaseError("Erro desconhecido do banco de dados");
  return DatabaseError(strip_vendor_tags(reinterpret_cast<const char*>(text)),
                       reinterpret_cast<const char*>(state), static_cast<int>(native));
}

}  // namespace

Handle::Handle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
  SQLRETURN rc = SQLAllocHandle(type, parent, &handle_);
  if (!SQL_SUCCEEDED(rc)) {
    // A failed allocation leaves its diagnostics on the parent: a connection for a statement
    // handle, the environment otherwise.
    SQLSMALLINT parent_type = type == SQL_HANDLE_STMT ? SQL_HANDLE_DBC : SQL_HANDLE_ENV;
    handle_ = SQL_NULL_HANDLE;
    if (parent != SQL_NULL_HANDLE) throw error_from_diagnostics(parent_type, parent);
    throw DatabaseError("Não foi possível alocar o ambiente ODBC");
  }
}

Handle::~Handle() { reset(); }

// The moved-from handle is left null, so its destructor frees nothing.
Handle::Handle(Handle&& other) noexcept
    : type_(other.type_), handle_(std::exchange(other.handle_, nullptr)) {}

Handle& Handle::operator=(Handle&& other) noexcept {
  if (this != &other) {
    reset();
    type_ = other.type_;
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

void Handle::reset() {
  if (handle_ != SQL_NULL_HANDLE) SQLFreeHandle(type_, handle_);
  handle_ = SQL_NULL_HANDLE;
}

void check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle) {
  // SQL_NO_DATA is not treated as an error here, so callers that need to know about it must test
  // rc themselves.
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return;
  throw error_from_diagnostics(type, handle);
}

void check(SQLRETURN rc, const Handle& handle) { check(rc, handle.type(), handle.get()); }

SQLHENV environment() {
  // Built once on the first call, even when several threads call at once, and kept until exit. The
  // ODBC version is set before the handle is returned, so no connection is allocated from the
  // environment without it.
  static Handle env = [] {
    Handle handle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    check(SQLSetEnvAttr(handle.get(), SQL_ATTR_ODBC_VERSION,
                        reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
          handle);
    return handle;
  }();
  return env.get();
}

}  // namespace db::odbc
