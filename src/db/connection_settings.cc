#include "db/connection_settings.h"

#include "text/ascii_text.h"

namespace db {
namespace {

bool is_mariadb_driver(const std::string& driver) {
  const std::string lower = text::lower_case(driver);
  return lower.find("mariadb") != std::string::npos || lower.find("mysql") != std::string::npos;
}

struct EzConnect {
  std::string host;
  std::string port;
  std::string name;
};

// "host:port/name", "host/name" or just "name".
EzConnect split_ez_connect(const std::string& text) {
  EzConnect parts;
  std::string address = text;
  if (auto slash = text.find('/'); slash != std::string::npos) {
    address = text.substr(0, slash);
    parts.name = text.substr(slash + 1);
  } else {
    parts.name = text;
    return parts;
  }
  if (auto colon = address.rfind(':'); colon != std::string::npos) {
    parts.host = address.substr(0, colon);
    parts.port = address.substr(colon + 1);
  } else {
    parts.host = address;
  }
  return parts;
}

}  // namespace

std::string odbc_attribute_value(const std::string& value) {
  bool needs_braces = value.find_first_of(";{}=") != std::string::npos ||
                      (!value.empty() && (value.front() == ' ' || value.back() == ' '));
  if (!needs_braces) return value;
  std::string braced = "{";
  for (char c : value) {
    braced += c;
    if (c == '}') braced += '}';
  }
  braced += '}';
  return braced;
}

std::string ConnectionSettings::odbc_connection_string() const {
  if (!connection_string.empty()) return connection_string;
  std::string text = "DRIVER={" + driver + "};";
  if (is_mariadb_driver(driver)) {
    EzConnect parts = split_ez_connect(database);
    if (!parts.host.empty()) text += "SERVER=" + odbc_attribute_value(parts.host) + ";";
    if (!parts.port.empty()) text += "PORT=" + odbc_attribute_value(parts.port) + ";";
    // OPTION=2 (found rows): an UPDATE counts the rows it matched, as Oracle
    // does, not only those it changed; a row already holding the values
    // still counts as found.
    text += "DATABASE=" + odbc_attribute_value(parts.name) + ";CHARSET=utf8mb4;OPTION=2;";
    // This driver leaves SQL_ATTR_LOGIN_TIMEOUT aside; its own keyword bounds
    // the connect and the wait for the server's greeting.
    if (login_timeout.count() > 0) {
      text += "CONN_TIMEOUT=" + std::to_string(login_timeout.count()) + ";";
    }
  } else {
    text += "DBQ=" + odbc_attribute_value(database) + ";";
  }
  text += "UID=" + odbc_attribute_value(user) + ";PWD=" + odbc_attribute_value(password) + ";";
  return text;
}

}  // namespace db
