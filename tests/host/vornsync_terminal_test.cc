// The vornsync program itself on a terminal against the ERP stand-in: the
// operator's answers decide the exit status and the stored password.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

#include "host/cipher.h"
#include "host/ini_file.h"
#include "host/settings_file.h"
#include "support/standin.h"
#include "support/temporary_folder.h"

namespace {

// vornsync running headless on a pseudo-terminal, so that it asks its
// questions as it does for an operator at the console.
class TerminalProgram {
 public:
  explicit TerminalProgram(const std::filesystem::path& home, const std::string& driver) {
    pid_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      execl(VORNSYNC_EXECUTABLE, "vornsync", "--headless", "--home", home.c_str(), "--odbc-driver",
            driver.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~TerminalProgram() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0) close(terminal_);
  }

  // Reads the program's output until `text` appears; false when it never does
  // (the program ended, or nothing came for a long while).
  bool read_until(const std::string& text) {
    while (output_.find(text, consumed_) == std::string::npos) {
      pollfd ready{terminal_, POLLIN, 0};
      if (poll(&ready, 1, 30000) <= 0) return false;
      char buffer[512];
      ssize_t count = read(terminal_, buffer, sizeof buffer);
      if (count <= 0) return false;
      output_.append(buffer, static_cast<std::size_t>(count));
    }
    consumed_ = output_.find(text, consumed_) + text.size();
    return true;
  }
  void type(const std::string& text) {
    ASSERT_EQ(write(terminal_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void terminate() { kill(pid_, SIGTERM); }
  // The exit status, or -1 when it did not exit normally.
  int wait_exit() {
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int terminal_ = -1;
  bool exited_ = false;
  std::string output_;
  std::size_t consumed_ = 0;
};

class VornsyncTerminalTest : public ::testing::Test {
 protected:
  VornsyncTerminalTest() {
    test_support::write_file(
        folder_ / "vornsync.ini",
        "[SINCRONISMO]\nPORTA_SINCRONISMO=2119\n[CONEXAO]\nUSUARIO=" + standin_.user +
            "\nPASS=senha-errada\nSERVER=" + standin_.database + "\n");
  }
  std::string stored_password() {
    host::IniFile ini(folder_ / "vornsync.ini");
    host::Cipher cipher;
    host::SettingsFile settings(ini, cipher);
    return settings.read_credentials().password;
  }

  test_support::TemporaryFolder folder_;
  const db::ConnectionSettings standin_ = test_support::standin_settings();
};

TEST_F(VornsyncTerminalTest, WrongPasswordAndNoEndsWithAFailureStatus) {
  TerminalProgram program(folder_.path(), standin_.driver);
  ASSERT_TRUE(program.read_until("Deseja reconectar? [s/n]")) << program.output();
  program.type("n\n");
  EXPECT_EQ(program.wait_exit(), 1) << program.output();
  EXPECT_EQ(stored_password(), "senha-errada");
}

TEST_F(VornsyncTerminalTest, WrongPasswordThenYesWithTheRightOneStoresItEnciphered) {
  TerminalProgram program(folder_.path(), standin_.driver);
  ASSERT_TRUE(program.read_until("Deseja reconectar? [s/n]")) << program.output();
  program.type("s\n");
  ASSERT_TRUE(program.read_until("User_Name [" + standin_.user + "]: ")) << program.output();
  program.type("\n");
  ASSERT_TRUE(program.read_until("Password [Enter mantém a atual]: ")) << program.output();
  program.type(standin_.password + "\n");
  ASSERT_TRUE(program.read_until("Database [" + standin_.database + "]: ")) << program.output();
  program.type("\n");
  // Connected: the server runs until stopped, and then ends well.
  for (int i = 0; i < 300 && stored_password() != standin_.password; ++i) usleep(100000);
  EXPECT_EQ(stored_password(), standin_.password);
  program.terminate();
  EXPECT_EQ(program.wait_exit(), 0) << program.output();
  EXPECT_EQ(program.output().find("Deseja reconectar?", program.output().find("Database [")),
            std::string::npos)
      << "no second question:\n"
      << program.output();
  EXPECT_EQ(test_support::read_file(folder_ / "vornsync.ini").find("PASS="), std::string::npos);
}

}  // namespace
