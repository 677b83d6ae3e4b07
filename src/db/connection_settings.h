#pragma once

#include <chrono>
#include <string>

namespace db {

// How to reach the ERP database.
struct ConnectionSettings {
  // ODBC driver name as registered in odbcinst.ini. The default is the name
  // under which Oracle's Instant Client ODBC driver usually registers.
  std::string driver = "Oracle 19 ODBC driver";
  // Service name, or "host:port/service" (EZConnect). For a MariaDB or MySQL
  // driver (the stand-in) the same "host:port/database" form names the server.
  std::string database;
  std::string user;
  std::string password;
  // A complete ODBC connection string. When set it is used instead of the four
  // fields above, which are then ignored.
  std::string connection_string;
  // How long opening a connection may take before it fails, so that a call
  // finds out within a known time that the database does not answer; zero
  // leaves the driver's own. Set as ODBC's login timeout, and for the MariaDB
  // driver (which ignores that) as its CONN_TIMEOUT keyword.
  std::chrono::seconds login_timeout{0};

  // The string handed to SQLDriverConnect.
  std::string odbc_connection_string() const;
};

// Wraps an ODBC attribute value in braces when it holds characters that would
// otherwise end or confuse the attribute (";", "{", "}", "=", edge blanks).
std::string odbc_attribute_value(const std::string& value);

}  // namespace db
