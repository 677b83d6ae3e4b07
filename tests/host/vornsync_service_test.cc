// The vornsync program as a service manager runs it: headless, no terminal,
// NOTIFY_SOCKET set. It reports readiness once the database answered, and
// stopping on SIGTERM; its log lines reach standard output (the journal).
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "notification_socket.h"
#include "support/standin.h"
#include "support/temporary_folder.h"

namespace {

// A TCP port nothing listens on at the moment.
int free_port() {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  close(probe);
  return ntohs(address.sin_port);
}

// vornsync with standard input from /dev/null and standard output in a pipe.
class ServiceProgram {
 public:
  ServiceProgram(const std::filesystem::path& home, int port, const std::string& driver) {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      const int nothing = open("/dev/null", O_RDONLY);
      dup2(nothing, STDIN_FILENO);
      dup2(output[1], STDOUT_FILENO);
      const std::string port_text = std::to_string(port);
      execl(VORNSYNC_EXECUTABLE, "vornsync", "--headless", "--home", home.c_str(), "--port",
            port_text.c_str(), "--listen", "127.0.0.1", "--odbc-driver", driver.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(output[1]);
    output_ = output[0];
  }
  ~ServiceProgram() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
  }
  ServiceProgram(const ServiceProgram&) = delete;
  ServiceProgram& operator=(const ServiceProgram&) = delete;

  void terminate() { kill(pid_, SIGTERM); }
  // The exit status, or -1 when it did not exit normally.
  int wait_exit() {
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Everything written to standard output; call after wait_exit.
  std::string output() {
    std::string text;
    char buffer[4096];
    while (true) {
      const ssize_t count = read(output_, buffer, sizeof buffer);
      if (count <= 0) break;
      text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  bool exited_ = false;
};

TEST(VornsyncService, ReadyAfterTheDatabaseAnsweredStoppingOnSigtermLogOnStandardOutput) {
  const db::ConnectionSettings standin = test_support::standin_settings();
  test_support::TemporaryFolder home;
  test_support::write_file(home / "vornsync.ini", "[CONEXAO]\nUSUARIO=" + standin.user + "\nPASS=" +
                                                   standin.password + "\nSERVER=" +
                                                   standin.database + "\n");
  host_test::NotificationSocket manager;
  ASSERT_TRUE(manager.bound());
  const int port = free_port();
  constexpr int kPatience = 30000;  // ms: a bound for a stalled start, not a measure

  ServiceProgram program(home.path(), port, standin.driver);
  EXPECT_EQ(manager.next(kPatience), "STATUS=Conectando ao banco de dados");
  EXPECT_EQ(manager.next(kPatience), "READY=1\nSTATUS=Servidor ativo na porta " + std::to_string(port));
  program.terminate();
  EXPECT_EQ(manager.next(kPatience), "STOPPING=1\nSTATUS=Parando");
  EXPECT_EQ(program.wait_exit(), 0);
  EXPECT_EQ(manager.next(), std::nullopt);

  const std::string output = program.output();
  EXPECT_NE(output.find(" - Msg: Conexão realizada com sucesso\n"), std::string::npos) << output;
  EXPECT_EQ(output.find(standin.password + "\n"), std::string::npos) << output;
}

// An upload killed in the middle left its journal: the next start removes the
// file no row refers to, keeps the one a row refers to, before it is ready.
TEST(VornsyncService, AtStartClearsTheFilesOfAnUploadThatWasKilled) {
  const db::ConnectionSettings standin = test_support::standin_settings();
  test_support::TemporaryFolder home;
  test_support::write_file(home / "vornsync.ini", "[CONEXAO]\nUSUARIO=" + standin.user + "\nPASS=" +
                                                   standin.password + "\nSERVER=" +
                                                   standin.database + "\n");
  const auto orphan = home / "imagens/orfa.jpg";
  const auto committed = home / "imagens/gravada.jpg";
  test_support::write_file(orphan, "jpeg");
  test_support::write_file(committed, "jpeg");
  // A journal as upload_journal.cc writes it: local path, ERP path, table, column, value.
  test_support::write_file(home / "Uploads_pendentes/upload-abc123.diario",
                           orphan.string() + "\t\\\\S\\orfa.jpg\tIMAGEM_PRODUTO\tCD_IMAGEM\t\\\\S\\orfa.jpg\n" +
                               committed.string() + "\t\\\\S\\gravada.jpg\tPARAMETRO\tCHAVE\tCAMINHO_DADOS_CLIENTE\n");
  host_test::NotificationSocket manager;
  ASSERT_TRUE(manager.bound());
  const int port = free_port();
  constexpr int kPatience = 30000;  // ms: a bound for a stalled start, not a measure

  ServiceProgram program(home.path(), port, standin.driver);
  EXPECT_EQ(manager.next(kPatience), "STATUS=Conectando ao banco de dados");
  EXPECT_EQ(manager.next(kPatience), "READY=1\nSTATUS=Servidor ativo na porta " + std::to_string(port));
  EXPECT_FALSE(std::filesystem::exists(orphan)) << "removed before the server reports ready";
  EXPECT_TRUE(std::filesystem::exists(committed));
  EXPECT_TRUE(std::filesystem::is_empty(home / "Uploads_pendentes"));
  program.terminate();
  EXPECT_EQ(program.wait_exit(), 0);

  const std::string output = program.output();
  for (const char* line : {
           " - Msg: Upload interrompido encontrado, diário upload-abc123.diario\n",
           " - Msg: Removendo arquivo de upload não concluído : \\\\S\\orfa.jpg\n",
           " - Msg: Mantendo arquivo de upload concluído : \\\\S\\gravada.jpg\n",
           " - Msg: Recuperação de uploads interrompidos: 1 diário(s), 1 arquivo(s) removido(s), 1 mantido(s).\n",
       }) {
    EXPECT_NE(output.find(line), std::string::npos) << line << output;
  }
}

}  // namespace
