// vornsync --check-config against the ERP stand-in: the exit status and the
// output an operator (or the service's installer) reads.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "support/standin.h"
#include "support/temporary_folder.h"

namespace {

// status stays -1 when the program could not be launched or did not exit normally.
struct ProgramResult {
  int status = -1;
  std::string output;  // standard output and error together
};

// `text` quoted for the shell.
std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

ProgramResult run_check(const std::filesystem::path& home, const std::string& driver) {
  // VORNSYNC_EXECUTABLE comes from the build; 2>&1 sends standard error into the same pipe, so
  // output holds both streams.
  const std::string command = quoted(VORNSYNC_EXECUTABLE) + " --check-config --home " +
                              quoted(home.string()) + " --odbc-driver " + quoted(driver) + " 2>&1";
  ProgramResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[512];
  // Reads until fread returns zero at the end of the stream.
  while (std::size_t count = fread(buffer, 1, sizeof buffer, pipe))
    result.output.append(buffer, count);
  const int status = pclose(pipe);
  // Only a normal exit yields its code; a termination by signal leaves -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Runs the real program on a fresh folder per case: status 0 with the OK line for the right
// password, and 3 with the connect error for a wrong one.
TEST(CheckConfigStandin, StatusAndMessageForTheRightAndAWrongPassword) {
  const db::ConnectionSettings standin = test_support::standin_settings();
  struct Case {
    std::string password;
    int status;
    const char* printed;
  };
  const Case cases[] = {
      {standin.password, 0, "Conexão com o banco de dados: OK\n"},
      {"senha-errada-4711", 3, "Erro ao conectar: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    test_support::TemporaryFolder home;
    const std::string settings =
        "[SINCRONISMO]\nPORTA_SINCRONISMO=2119\n[CONEXAO]\nUSUARIO=" + standin.user +
        "\nPASS=" + c.password + "\nSERVER=" + standin.database + "\n";
    test_support::write_file(home / "vornsync.ini", settings);

    const ProgramResult result = run_check(home.path(), standin.driver);

    EXPECT_EQ(result.status, c.status) << result.output;
    EXPECT_NE(result.output.find(c.printed), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("Database: " + standin.database + "\n"), std::string::npos);
    // The check neither prints the password nor converts the file nor creates the LOG folder.
    EXPECT_EQ(result.output.find("senha-errada-4711"), std::string::npos) << result.output;
    EXPECT_EQ(test_support::read_file(home / "vornsync.ini"), settings);
    EXPECT_FALSE(std::filesystem::exists(home / "LOG"));
  }
}

}  // namespace
