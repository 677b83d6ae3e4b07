#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "remote/call_context.h"
#include "remote/http_server_options.h"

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

// Everything the command line and the environment decide. Each field is set
// by one entry of the options table (options_table.cc), which also gives its
// option, its variable and its help; the defaults are the ones below, and for
// the limits those of remote::HttpServerOptions.
struct CommandLine {
  std::optional<std::filesystem::path> config;  // the settings file
  std::optional<std::filesystem::path> home;    // the program folder
  std::optional<std::string> port;              // replaces the file's port
  DisplayMode display = DisplayMode::kAuto;
  int retry_seconds = 30;   // unattended retry interval
  std::string cipher_key;   // empty: the built-in key
  std::string odbc_driver;  // empty: the database layer's default
  std::string odbc_connection_string;
  std::string listen_address = "0.0.0.0";  // the address the HTTP host binds
  int workers = 32;                        // threads running calls
  std::string cript_key;                   // empty: the ERP's built-in CRIPT key
  // How paths stored in the ERP (Windows shares) map to local folders.
  std::vector<std::pair<std::string, std::string>> path_mappings;
  // The largest picture an upload stores, in decoded bytes.
  std::uint64_t picture_limit = remote::ServiceOptions{}.picture_limit;
  // Request limits, timeouts and sessions of the HTTP host (its worker count is `workers`).
  remote::HttpServerOptions http;
  std::size_t pool_size = 0;  // database connections; 0: as many as `workers`
  std::chrono::milliseconds pool_wait = std::chrono::seconds(30);  // wait for a free connection
  // How long opening a database connection may take before the call fails.
  std::chrono::milliseconds db_connect_timeout = std::chrono::seconds(15);
  // RetornaSelect: seconds after which the database stops a named query.
  int named_query_time_limit = 30;
  // The dataset's text form: "plain" (the newer devices' string form) or
  // "builder" (devices built on releases up to 10.2).
  std::string dataset_envelope = "plain";
  int dataset_version = 15;  // the dataset storage format version, 9 to 16
  // zlib level 1 to 9 of the dataset's text; nothing means zlib's default (6).
  std::optional<int> dataset_compression;
  bool check_config = false;  // read the settings, try the database once, exit
  bool version = false;
  bool help = false;
  bool options_table = false;  // print the options as the Markdown table of docs/operations.md
};

// Reads an environment variable; nothing when unset or empty.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> process_environment(const char* name);

// Options win over the environment. Accepts "--name value" and "--name=value".
// Throws UsageError for an unknown option, a missing or bad value (in an
// option or a variable), or --headless together with --window.
CommandLine parse_command_line(const std::vector<std::string>& arguments,
                               const EnvironmentReader& environment = process_environment);

// The database connections the pool may hold: pool_size, or workers when 0.
std::size_t pool_capacity(const CommandLine& line);

// The --help text.
std::string usage_text(const std::string& program_name);

// The options as a Markdown table (option, variable, default, meaning), the
// one docs/operations.md shows; --options-table prints it.
std::string options_markdown();

}  // namespace host
