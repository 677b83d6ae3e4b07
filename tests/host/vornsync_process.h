#pragma once

// The built vornsync program run headless against the stand-in, for tests that
// need the whole process: its signals, its stop, its database link.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/connection_settings.h"
#include "free_loopback_port.h"
#include "support/temporary_folder.h"

namespace host_test {

// Writes a settings file with the stand-in's credentials in a plain section.
inline void write_standin_settings(const std::filesystem::path& home,
                                   const db::ConnectionSettings& standin) {
  test_support::write_file(home / "vornsync.ini", "[CONEXAO]\nUSUARIO=" + standin.user +
                                                      "\nPASS=" + standin.password +
                                                      "\nSERVER=" + standin.database + "\n");
}

// vornsync --headless --home HOME --port PORT --listen 127.0.0.1 --odbc-driver
// DRIVER plus `extra` options, with standard input from /dev/null and standard
// output (the log) in a pipe the test reads while the program runs. Killed
// when the object goes, unless it has exited.
class VornsyncProcess {
 public:
  VornsyncProcess(const std::filesystem::path& home, int port, const std::string& driver,
                  const std::vector<std::string>& extra = {}) {
    std::vector<std::string> arguments = {
        "vornsync",           "--headless", "--home",    home.string(),   "--port",
        std::to_string(port), "--listen",   "127.0.0.1", "--odbc-driver", driver};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      const int nothing = open("/dev/null", O_RDONLY);
      dup2(nothing, STDIN_FILENO);
      dup2(output[1], STDOUT_FILENO);
      std::vector<char*> argv;
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      execv(VORNSYNC_EXECUTABLE, argv.data());
      _exit(127);
    }
    close(output[1]);
    output_ = output[0];
  }
  ~VornsyncProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
  }
  VornsyncProcess(const VornsyncProcess&) = delete;
  VornsyncProcess& operator=(const VornsyncProcess&) = delete;

  void terminate() { kill(pid_, SIGTERM); }

  // Reads the log until `text` appears in it; false when it has not within
  // `patience_ms` of silence or the program closed its output first (a bound
  // for a fault, not a measure).
  bool wait_for_output(const std::string& text, int patience_ms = 30000) {
    while (read_.find(text) == std::string::npos) {
      pollfd ready{output_, POLLIN, 0};
      if (poll(&ready, 1, patience_ms) <= 0 || !read_some()) return false;
    }
    return true;
  }

  // The exit status, or -1 when it did not exit normally.
  int wait_exit() {
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Everything written to standard output; all of it once the program exited.
  const std::string& output() {
    if (exited_) {
      while (read_some()) {
      }
    }
    return read_;
  }

 private:
  bool read_some() {
    char buffer[4096];
    const ssize_t count = read(output_, buffer, sizeof buffer);
    if (count <= 0) return false;
    read_.append(buffer, static_cast<std::size_t>(count));
    return true;
  }

  pid_t pid_ = -1;
  int output_ = -1;
  bool exited_ = false;
  std::string read_;
};

}  // namespace host_test
