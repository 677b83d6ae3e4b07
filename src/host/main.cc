// vornsync: the mobile synchronisation server of VORN Gestão. Reads the command
// line, starts the log, runs the database bootstrap and then either shows the
// main window until it is closed or, headless, waits for SIGINT/SIGTERM.

#include <unistd.h>

#include <FL/Fl.H>

#include <chrono>
#include <iostream>
#include <memory>

#include "db/connection_pool.h"
#include "host/bootstrap.h"
#include "host/cipher.h"
#include "host/command_line.h"
#include "host/display.h"
#include "host/log.h"
#include "host/machine_address.h"
#include "host/main_window.h"
#include "host/no_remote_server.h"
#include "host/program_folders.h"
#include "host/signal_watcher.h"
#include "host/stop_signal.h"
#include "host/terminal_dialogs.h"
#include "host/unattended_dialogs.h"
#include "host/window_dialogs.h"
#include "host/window_log_screen.h"

namespace {

constexpr const char* kProgramName = "vornsync";
// Worker threads of the HTTP host, and so database connections of the pool.
constexpr std::size_t kWorkerCount = 32;

// What both the window and the headless run need.
struct Run {
  const host::CommandLine& line;
  const std::filesystem::path program_folder;
  const host::Cipher& cipher;
  host::StopSignal stop;
};

host::BootstrapOptions bootstrap_options(const Run& run) {
  host::BootstrapOptions options;
  options.program_folder = run.program_folder;
  options.settings_path =
      host::CaminhoArquivoIni(run.program_folder, host::kSystemSettingsFolder, run.line.config);
  options.port_override = run.line.port;
  if (!run.line.odbc_driver.empty()) options.odbc_driver = run.line.odbc_driver;
  options.odbc_connection_string = run.line.odbc_connection_string;
  return options;
}

// The shared pool every database session leases from, made with the
// credentials the bootstrap ended with.
std::unique_ptr<db::ConnectionPool> session_pool(const host::Bootstrap& bootstrap) {
  return std::make_unique<db::ConnectionPool>(bootstrap.credentials(), kWorkerCount);
}

// Exit status once the bootstrap did not connect.
int failed_bootstrap_status(const Run& run) { return run.stop.requested() ? 0 : 1; }

int run_headless(Run& run) {
  host::StandardOutputScreen screen;
  host::Log log(run.program_folder, screen);
  host::SignalWatcher watcher([&] { run.stop.request(); });
  std::unique_ptr<host::OperatorDialogs> dialogs;
  if (isatty(STDIN_FILENO)) {
    dialogs = std::make_unique<host::TerminalDialogs>(run.stop);
  } else {
    dialogs = std::make_unique<host::UnattendedDialogs>(
        log, run.stop, std::chrono::seconds(run.line.retry_seconds));
  }
  // The HTTP host plugs in here; until then the bootstrap drives a stand-in.
  host::NoRemoteServer server(log);
  host::Bootstrap bootstrap(bootstrap_options(run), run.cipher, log, server, *dialogs);
  if (bootstrap.ControlaCreate() != host::BootstrapResult::kConnected) {
    server.stop();
    return failed_bootstrap_status(run);
  }
  auto pool = session_pool(bootstrap);
  run.stop.wait();
  server.stop();
  return 0;
}

int run_with_window(Run& run) {
  Fl::lock();  // lets other threads hand log lines to the window
  host::MainWindow window([&] { run.stop.request(); });
  host::WindowLogScreen screen(window);
  host::Log log(run.program_folder, screen);
  host::SignalWatcher watcher([&] {
    run.stop.request();
    Fl::awake([](void* data) { static_cast<host::MainWindow*>(data)->close(); }, &window);
  });
  host::WindowDialogs dialogs(run.stop);
  // The HTTP host plugs in here; until then the bootstrap drives a stand-in.
  host::NoRemoteServer server(log);
  host::Bootstrap bootstrap(bootstrap_options(run), run.cipher, log, server, dialogs);
  host::BootstrapResult result = bootstrap.ControlaCreate();
  if (result == host::BootstrapResult::kGaveUp) {
    server.stop();
    return failed_bootstrap_status(run);
  }
  std::unique_ptr<db::ConnectionPool> pool;
  if (result == host::BootstrapResult::kConnected) pool = session_pool(bootstrap);
  window.AtualizaCaption(bootstrap.http_port(), host::local_ipv4_address());
  if (!run.stop.requested()) {
    window.show();
    Fl::run();
  }
  server.stop();
  return result == host::BootstrapResult::kConnected ? 0 : 1;
}

bool use_window(host::DisplayMode mode) {
  if (mode == host::DisplayMode::kHeadless) return false;
  bool available = host::display_available();
  if (mode == host::DisplayMode::kWindow && !available) {
    throw host::UsageError("--window: nenhum display disponível (DISPLAY)");
  }
  return available;
}

}  // namespace

int main(int argc, char** argv) {
  host::block_stop_signals();
  try {
    host::CommandLine line =
        host::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    if (line.help) {
      std::cout << host::usage_text(kProgramName);
      return 0;
    }
    if (line.version) {
      std::cout << kProgramName << " " << VORNSYNC_VERSION << std::endl;
      return 0;
    }
    const host::Cipher cipher(line.cipher_key.empty() ? host::Cipher::kDefaultKey : line.cipher_key);
    const bool window = use_window(line.display);
    Run run{line, host::RetornaCaminhoEXE(line.home), cipher, {}};
    return window ? run_with_window(run) : run_headless(run);
  } catch (const host::UsageError& error) {
    std::cerr << kProgramName << ": " << error.what() << "\nUse --help para ver as opções."
              << std::endl;
    return 2;
  } catch (const std::invalid_argument& error) {
    std::cerr << kProgramName << ": " << error.what() << std::endl;
    return 2;
  }
}
