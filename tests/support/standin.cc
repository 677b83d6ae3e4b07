/*
 * Builds the database connection settings from STANDIN_* environment variables, falling back to
 * fixed defaults.
 */
#include "support/standin.h"

#include <cstdlib>

namespace test_support {

std::string environment_or(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  // An empty variable is treated like an unset one and yields the fallback.
  return value && *value ? value : fallback;
}

db::ConnectionSettings standin_settings() {
  db::ConnectionSettings settings;
  settings.driver = environment_or("STANDIN_ODBC_DRIVER", "MariaDB Unicode");
  settings.database = "127.0.0.1:" + environment_or("STANDIN_PORT", "3307") + "/" +
                      environment_or("STANDIN_DATABASE", "vorn");
  settings.user = environment_or("STANDIN_USER", "vorn");
  settings.password = environment_or("STANDIN_PASSWORD", "vorn");
  return settings;
}

}  // namespace test_support
