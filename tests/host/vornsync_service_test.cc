// The vornsync program as a service manager runs it: headless, no terminal,
// NOTIFY_SOCKET set. It reports readiness once the database answered, and
// stopping on SIGTERM; its log lines reach standard output (the journal).
#include <gtest/gtest.h>

#include "notification_socket.h"
#include "support/standin.h"
#include "support/temporary_folder.h"
#include "vornsync_process.h"

namespace {

TEST(VornsyncService, ReadyAfterTheDatabaseAnsweredStoppingOnSigtermLogOnStandardOutput) {
  const db::ConnectionSettings standin = test_support::standin_settings();
  test_support::TemporaryFolder home;
  host_test::write_standin_settings(home.path(), standin);
  host_test::NotificationSocket manager;
  ASSERT_TRUE(manager.bound());
  const int port = host_test::free_loopback_port();
  constexpr int kPatience = 30000;  // ms: a bound for a stalled start, not a measure

  host_test::VornsyncProcess program(home.path(), port, standin.driver);
  EXPECT_EQ(manager.next(kPatience), "STATUS=Conectando ao banco de dados");
  EXPECT_EQ(manager.next(kPatience),
            "READY=1\nSTATUS=Servidor ativo na porta " + std::to_string(port));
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
  host_test::write_standin_settings(home.path(), standin);
  const auto orphan = home / "imagens/orfa.jpg";
  const auto committed = home / "imagens/gravada.jpg";
  test_support::write_file(orphan, "jpeg");
  test_support::write_file(committed, "jpeg");
  // A journal as upload_journal.cc writes it: local path, ERP path, table, column, value.
  test_support::write_file(
      home / "Uploads_pendentes/upload-abc123.diario",
      orphan.string() + "\t\\\\S\\orfa.jpg\tIMAGEM_PRODUTO\tCD_IMAGEM\t\\\\S\\orfa.jpg\n" +
          committed.string() + "\t\\\\S\\gravada.jpg\tPARAMETRO\tCHAVE\tCAMINHO_DADOS_CLIENTE\n");
  host_test::NotificationSocket manager;
  ASSERT_TRUE(manager.bound());
  const int port = host_test::free_loopback_port();
  constexpr int kPatience = 30000;  // ms: a bound for a stalled start, not a measure

  host_test::VornsyncProcess program(home.path(), port, standin.driver);
  EXPECT_EQ(manager.next(kPatience), "STATUS=Conectando ao banco de dados");
  EXPECT_EQ(manager.next(kPatience),
            "READY=1\nSTATUS=Servidor ativo na porta " + std::to_string(port));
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
           " - Msg: Recuperação de uploads interrompidos: 1 diário(s), 1 arquivo(s) removido(s), 1 "
           "mantido(s).\n",
       }) {
    EXPECT_NE(output.find(line), std::string::npos) << line << output;
  }
}

}  // namespace
