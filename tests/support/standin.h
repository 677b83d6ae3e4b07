#pragma once

#include <string>

#include "db/connection_settings.h"

namespace test_support {

// How to reach the ERP stand-in that scripts/standin runs; the same
// STANDIN_* variables as the script, with the same defaults.
db::ConnectionSettings standin_settings();

// A variable of the environment, or `fallback` when unset or empty.
std::string environment_or(const char* name, const std::string& fallback);

}  // namespace test_support
