#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace host {

// A command line the program cannot run with; what() says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class DisplayMode {
  kAuto,      // the window when a display is available, headless otherwise
  kHeadless,  // --headless: never a window
  kWindow,    // --window: a window or a failure
};

// Everything the command line and the environment decide.
struct CommandLine {
  std::optional<std::filesystem::path> config;  // --config: the settings file
  std::optional<std::filesystem::path> home;    // --home: the program folder
  std::optional<std::string> port;              // --port: replaces the file's port
  DisplayMode display = DisplayMode::kAuto;
  int retry_seconds = 30;  // --retry-seconds: unattended retry interval
  // --cipher-key / VORNSYNC_CIPHER_KEY; empty means the built-in key.
  std::string cipher_key;
  // --odbc-driver / VORNSYNC_ODBC_DRIVER; empty means the database layer's default.
  std::string odbc_driver;
  // --odbc-connection-string / VORNSYNC_ODBC_CONNECTION_STRING.
  std::string odbc_connection_string;
  // --listen / VORNSYNC_LISTEN: the address the HTTP host binds.
  std::string listen_address = "0.0.0.0";
  // --workers / VORNSYNC_WORKERS: threads running calls, and database connections.
  int workers = 32;
  // --cript-key / VORNSYNC_CRIPT_KEY; empty means the ERP's built-in CRIPT key.
  std::string cript_key;
  // --path-map FROM=TO (repeatable) / VORNSYNC_PATH_MAP "FROM=TO;FROM=TO": how
  // paths stored in the ERP (Windows shares) map to local folders.
  std::vector<std::pair<std::string, std::string>> path_mappings;
  // RetornaSelect: --named-query-time-limit / VORNSYNC_NAMED_QUERY_TIME_LIMIT,
  // seconds after which the database stops a named query.
  int named_query_time_limit = 30;
  // --dataset-envelope / VORNSYNC_DATASET_ENVELOPE: "plain" (the newer
  // devices' string form) or "builder" (devices built on releases up to 10.2).
  std::string dataset_envelope = "plain";
  // --dataset-version / VORNSYNC_DATASET_VERSION: the dataset storage format
  // version, 9 to 16.
  int dataset_version = 15;
  // --dataset-compression / VORNSYNC_DATASET_COMPRESSION: zlib level 1 to 9
  // of the dataset's text; nothing means zlib's default (6).
  std::optional<int> dataset_compression;
  bool check_config = false;  // --check-config
  bool version = false;  // --version
  bool help = false;     // --help
};

// Reads an environment variable; nothing when unset or empty.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> process_environment(const char* name);

// Options win over the environment. Accepts "--name value" and "--name=value".
// Throws UsageError for an unknown option, a missing or bad value, or
// --headless together with --window.
CommandLine parse_command_line(const std::vector<std::string>& arguments,
                               const EnvironmentReader& environment = process_environment);

// The --help text.
std::string usage_text(const std::string& program_name);

}  // namespace host
