// vornsync: the mobile synchronisation server of VORN Gestão. Reads the command
// line, starts the log, runs the database bootstrap and then either shows the
// main window until it is closed or, headless, waits for SIGINT/SIGTERM.

#include <unistd.h>

#include <FL/Fl.H>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>

#include "db/connection_pool.h"
#include "host/access_summary.h"
#include "host/bootstrap.h"
#include "host/check_config.h"
#include "host/cipher.h"
#include "host/command_line.h"
#include "host/display.h"
#include "host/http_remote_server.h"
#include "host/http_users.h"
#include "host/interrupted_uploads.h"
#include "host/log.h"
#include "host/machine_address.h"
#include "host/main_window.h"
#include "host/program_folders.h"
#include "host/service_notify.h"
#include "host/signal_watcher.h"
#include "host/stop_signal.h"
#include "host/terminal_dialogs.h"
#include "host/unattended_dialogs.h"
#include "host/window_dialogs.h"
#include "host/window_log_screen.h"
#include "remote/method_registry.h"
#include "remote/tls_context.h"
#include "services/published_methods.h"

namespace {

constexpr const char* kProgramName = "vornsync";

// What both the window and the headless run need.
struct Run {
  // A reference to main's parsed command line; Run never outlives it.
  const host::CommandLine& line;
  const std::filesystem::path program_folder;
  const host::Cipher& cipher;
  // Shared by the signal watcher, the dialogs and the bootstrap. A request ends the headless wait
  // and makes a failed bootstrap exit with 0.
  host::StopSignal stop;
};

host::BootstrapOptions bootstrap_options(const Run& run) {
  host::BootstrapOptions options;
  options.program_folder = run.program_folder;
  // The settings path is built by CaminhoArquivoIni from the program folder, the system settings
  // folder and the configured name.
  options.settings_path =
      host::CaminhoArquivoIni(run.program_folder, host::kSystemSettingsFolder, run.line.config);
  options.port_override = run.line.port;
  // An empty driver leaves the default of BootstrapOptions in place.
  if (!run.line.odbc_driver.empty()) options.odbc_driver = run.line.odbc_driver;
  options.odbc_connection_string = run.line.odbc_connection_string;
  // duration_cast truncates toward zero, so a fraction of a second is dropped: a 2500 ms timeout
  // would give 2 s.
  options.login_timeout =
      std::chrono::duration_cast<std::chrono::seconds>(run.line.db_connect_timeout);
  return options;
}

// The remote-method server and what it serves with: the published methods,
// the shared pool every call leases its connection from (its credentials are
// set once the bootstrap has connected) and the settings methods read.
struct RemoteServer {
  // The pool starts with empty settings and gets credentials only after the bootstrap connects.
  // registry and service_options are declared before server, so they already exist when it is
  // built; the body fills them afterwards.
  RemoteServer(const Run& run, host::Log& log)
      : pool({}, host::pool_capacity(run.line), run.line.pool_wait),
        server(registry, pool, log.session_writer(), service_options, http_options(run),
               run.line.listen_address) {
    services::register_published_methods(registry, named_query_options(run));
    service_options.program_folder = run.program_folder;
    service_options.path_mappings = run.line.path_mappings;
    service_options.picture_limit = run.line.picture_limit;
    // An empty key leaves the default of service_options.
    if (!run.line.cript_key.empty()) service_options.cript_key = run.line.cript_key;
    // The access summary is logged only when access_summary returns a line.
    if (std::optional<std::string> line = host::access_summary(run.line.http))
      log.P_Gera_Log(*line);
  }

  static services::namedqueries::NamedQueryOptions named_query_options(const Run& run) {
    services::namedqueries::NamedQueryOptions options;
    options.statement_time_limit = std::chrono::seconds(run.line.named_query_time_limit);
    // Any envelope name other than "builder" selects the plain value variant.
    options.container.envelope = run.line.dataset_envelope == "builder"
                                     ? dataset::EnvelopeVariant::kStringBuilder
                                     : dataset::EnvelopeVariant::kPlainValue;
    // The cast keeps only the low 16 bits of the configured version.
    options.container.storage.version = static_cast<std::uint16_t>(run.line.dataset_version);
    if (run.line.dataset_compression) {  // a zlib level; without it, ISA-L's default
      options.container.compressor = dataset::Compressor::kZlib;
      options.container.compression_level = *run.line.dataset_compression;
    }
    return options;
  }

  static remote::HttpServerOptions http_options(const Run& run) {
    remote::HttpServerOptions options = run.line.http;
    options.worker_threads = static_cast<std::size_t>(run.line.workers);
    // Users are read only when basic authentication is on; a failure there throws UsageError,
    // which main reports with exit status 2.
    if (options.access.basic_authentication) options.access.users = basic_users(run);
    if (options.tls.enabled()) check_tls_files(options.tls);
    return options;
  }

  // A TLS file the server cannot use needs the operator: better said at once
  // than retried with every connection pass.
  static void check_tls_files(const remote::TlsOptions& tls) {
    try {
      remote::check_tls_files(tls);
    } catch (const std::runtime_error& error) {
      // Rethrown as UsageError, so main prints it with the hint to --help and exits with 2.
      throw host::UsageError(error.what());
    }
  }

  // The users of --basic-auth; without any the server would refuse every call.
  static std::vector<remote::HttpUser> basic_users(const Run& run) {
    // The same settings file that the bootstrap reads.
    const std::filesystem::path settings = bootstrap_options(run).settings_path;
    std::vector<remote::HttpUser> users;
    try {
      users = host::read_http_users(settings, run.cipher);
    } catch (const std::exception& error) {
      throw host::UsageError("--basic-auth: " + settings.string() + ": " + error.what());
    }
    if (users.empty()) {
      throw host::UsageError("--basic-auth: nenhum usuário com senha na seção [" +
                             std::string(host::HttpUsersSection::kPlainSection) + "] de " +
                             settings.string());
    }
    return users;
  }

  remote::MethodRegistry registry;
  remote::ServiceOptions service_options;
  db::ConnectionPool pool;
  host::HttpRemoteServer server;
};

// Exit status once the bootstrap did not connect.
int failed_bootstrap_status(const Run& run) { return run.stop.requested() ? 0 : 1; }

int run_headless(Run& run) {
  host::StandardOutputScreen screen;
  host::Log log(run.program_folder, screen);
  host::SignalWatcher watcher([&] { run.stop.request(); });
  std::unique_ptr<host::OperatorDialogs> dialogs;
  // An interactive terminal on standard input gets dialogs that ask the operator; otherwise the
  // dialogs write to the log and are given the retry interval from the command line.
  if (isatty(STDIN_FILENO)) {
    dialogs = std::make_unique<host::TerminalDialogs>(run.stop);
  } else {
    dialogs = std::make_unique<host::UnattendedDialogs>(
        log, run.stop, std::chrono::seconds(run.line.retry_seconds));
  }
  // The server exists before the bootstrap, which receives it; take_credentials_from lets the
  // server ask the bootstrap for its current credentials.
  RemoteServer remote(run, log);
  host::Bootstrap bootstrap(bootstrap_options(run), run.cipher, log, remote.server, *dialogs);
  remote.server.take_credentials_from([&bootstrap] { return bootstrap.credentials(); });
  host::notify_service_status("Conectando ao banco de dados");
  // Only kConnected goes on; every other result stops the server first.
  if (bootstrap.ControlaCreate() != host::BootstrapResult::kConnected) {
    remote.server.stop();
    // 0 when a stop was requested during the bootstrap, 1 otherwise.
    return failed_bootstrap_status(run);
  }
  // The pool gets credentials only here, so recovery, which leases from it, has to come after.
  remote.pool.update_settings(bootstrap.credentials());
  host::recover_interrupted_uploads(run.program_folder, remote.pool, log);
  host::notify_service_ready(bootstrap.http_port());
  // Blocks until a signal or a dialog requests the stop.
  run.stop.wait();
  host::notify_service_stopping();
  remote.server.stop();
  return 0;
}

int run_with_window(Run& run) {
  Fl::lock();  // lets other threads hand log lines to the window
  host::MainWindow window([&] { run.stop.request(); });
  host::WindowLogScreen screen(window);
  host::Log log(run.program_folder, screen);
  // Fl::awake hands the close to the thread that runs the Fl loop, so the widgets are touched only
  // there.
  host::SignalWatcher watcher([&] {
    run.stop.request();
    Fl::awake([](void* data) { static_cast<host::MainWindow*>(data)->close(); }, &window);
  });
  host::WindowDialogs dialogs(run.stop);
  RemoteServer remote(run, log);
  host::Bootstrap bootstrap(bootstrap_options(run), run.cipher, log, remote.server, dialogs);
  remote.server.take_credentials_from([&bootstrap] { return bootstrap.credentials(); });
  host::BootstrapResult result = bootstrap.ControlaCreate();
  // Unlike the headless run, only kGaveUp ends here; a result that did not connect still shows the
  // window and exits with 1 once it is closed.
  if (result == host::BootstrapResult::kGaveUp) {
    remote.server.stop();
    return failed_bootstrap_status(run);
  }
  if (result == host::BootstrapResult::kConnected) {
    remote.pool.update_settings(bootstrap.credentials());
    host::recover_interrupted_uploads(run.program_folder, remote.pool, log);
  }
  // The caption shows the HTTP port and the machine's first IPv4 address, even when the bootstrap
  // did not connect.
  window.AtualizaCaption(bootstrap.http_port(), host::local_ipv4_address());
  // A stop requested during the bootstrap skips the window entirely.
  if (!run.stop.requested()) {
    window.show();
    Fl::run();
  }
  remote.server.stop();
  return result == host::BootstrapResult::kConnected ? 0 : 1;
}

bool use_window(host::DisplayMode mode) {
  // kHeadless never probes the display; kWindow demands one and throws without it; any other mode
  // uses the window exactly when a display is available.
  if (mode == host::DisplayMode::kHeadless) return false;
  bool available = host::display_available();
  if (mode == host::DisplayMode::kWindow && !available) {
    throw host::UsageError("--window: nenhum display disponível (DISPLAY)");
  }
  return available;
}

}  // namespace

int main(int argc, char** argv) {
  // Runs before any thread starts, since threads take the signal mask of the thread that creates
  // them.
  host::block_stop_signals();
  try {
    host::CommandLine line =
        host::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    // Help, the options table and the version are handled in that order, each exiting with 0
    // before any settings are read.
    if (line.help) {
      std::cout << host::usage_text(kProgramName);
      return 0;
    }
    if (line.options_table) {
      std::cout << host::options_markdown();
      return 0;
    }
    if (line.version) {
      std::cout << kProgramName << " " << VORNSYNC_VERSION << std::endl;
      return 0;
    }
    // An empty cipher key from the command line selects Cipher::kDefaultKey.
    const host::Cipher cipher(line.cipher_key.empty() ? host::Cipher::kDefaultKey
                                                      : line.cipher_key);
    // The program folder comes from RetornaCaminhoEXE with the home option; the stop signal starts
    // with no stop requested.
    Run run{line, host::RetornaCaminhoEXE(line.home), cipher, {}};
    // The configuration check returns its own result as the exit status and starts no server.
    if (line.check_config) {
      return static_cast<int>(
          host::check_config(bootstrap_options(run), cipher, std::cout, std::cerr, {},
                             {run.line.http.tls, run.line.http.access.basic_authentication}));
    }
    return use_window(line.display) ? run_with_window(run) : run_headless(run);
  } catch (const host::UsageError& error) {
    std::cerr << kProgramName << ": " << error.what() << "\nUse --help para ver as opções."
              << std::endl;
    return 2;
  } catch (const std::invalid_argument& error) {
    std::cerr << kProgramName << ": " << error.what() << std::endl;
    return 2;
  }
}
