// The bootstrap against the ERP stand-in: real connections, real refusals.
#include "host/bootstrap.h"

#include <gtest/gtest.h>

#include "bootstrap_fixture.h"
#include "db/connection.h"
#include "db/database_error.h"
#include "host/stop_signal.h"
#include "host/unattended_dialogs.h"
#include "support/standin.h"

namespace {

// Runs Bootstrap against a real database reached with the driver and credentials from
// test_support::standin_settings, so connections are accepted or refused by the server itself.
class BootstrapStandinTest : public host_test::BootstrapFixture {
 protected:
  // Settings with the stand-in's credentials, `password` instead of its own.
  void write_plain_settings(const std::string& password) {
    // Port 211 and a plain [CONEXAO] section, the form a first start finds before it enciphers the
    // credentials.
    write_settings("[SINCRONISMO]\nPORTA_SINCRONISMO=211\n[CONEXAO]\nUSUARIO=" + standin_.user +
                   "\nPASS=" + password + "\nSERVER=" + standin_.database + "\n");
  }
  host::Bootstrap& make_standin_bootstrap() { return make_bootstrap({}, standin_.driver); }

  const db::ConnectionSettings standin_ = test_support::standin_settings();
};

TEST_F(BootstrapStandinTest, RightCredentialsConnectWithTheseLogLines) {
  write_plain_settings(standin_.password);
  host::Bootstrap& bootstrap = make_standin_bootstrap();
  ASSERT_EQ(bootstrap.ControlaCreate(), host::BootstrapResult::kConnected);

  // The whole log of a successful pass, in order; it carries no password.
  EXPECT_EQ(logged_texts(),
            (std::vector<std::string>{
                "Arquivo de configuração: " + settings_path().string(),
                "ControlaCreate",
                "Iniciando aplicação",
                "Porta sincronismo: 211",
                "Capturando dados de conexão da aplicação",
                "Realizando conexão",
                "Transporte TCP não incluído nesta versão; porta calculada: 211212 (14604)",
                "Executável - Windows 64",
                "Caminho executável: " + (folder_.path() / "").string(),
                "Conexão realizada com sucesso",
            }));
  EXPECT_TRUE(dialogs_.questions.empty());
  // A single server start on the file's port and no question asked, since the first connection
  // worked.
  EXPECT_EQ(server_.started_ports, std::vector<int>{211});
  ASSERT_NE(bootstrap.FdOracle(), nullptr);
  EXPECT_TRUE(bootstrap.FdOracle()->is_alive());

  db::ConnectionSettings credentials = bootstrap.credentials();
  EXPECT_EQ(credentials.user, standin_.user);
  EXPECT_EQ(credentials.password, standin_.password);
  EXPECT_EQ(credentials.database, standin_.database);
  EXPECT_EQ(credentials.driver, standin_.driver);
  EXPECT_NO_THROW(db::Connection{credentials}) << "sessions can connect with what it kept";
  // After a successful start the plain section header is gone from the file.
  EXPECT_EQ(test_support::read_file(settings_path()).find("[CONEXAO]"), std::string::npos);
}

TEST_F(BootstrapStandinTest, WrongPasswordAndNoGivesUp) {
  write_plain_settings("senha-errada");
  dialogs_.answer_reconnect(false);
  host::Bootstrap& bootstrap = make_standin_bootstrap();
  EXPECT_EQ(bootstrap.ControlaCreate(), host::BootstrapResult::kGaveUp);

  EXPECT_EQ(bootstrap.FdOracle(), nullptr);
  ASSERT_EQ(dialogs_.questions.size(), 1u);
  // The question names the database and user, separated by carriage returns, then gives the
  // server's error text.
  EXPECT_NE(dialogs_.questions[0].find("Database: " + standin_.database +
                                       "\rUsuário: " + standin_.user + "\rErro: "),
            std::string::npos)
      << dialogs_.questions[0];
  EXPECT_NE(dialogs_.questions[0].find("Access denied"), std::string::npos);
  // Even after giving up, the wrong password is found as an enciphered entry, so the plain section
  // was converted before the connection was tried.
  EXPECT_EQ(deciphered_entry("PASS"), "senha-errada");
}

TEST_F(BootstrapStandinTest, WrongPasswordThenYesWithTheRightOneConnectsAndStoresIt) {
  write_plain_settings("senha-errada");
  dialogs_.answer_reconnect(true);
  dialogs_.answer_login(host::LoginEntry{standin_.user, standin_.password, standin_.database});
  host::Bootstrap& bootstrap = make_standin_bootstrap();
  ASSERT_EQ(bootstrap.ControlaCreate(), host::BootstrapResult::kConnected);

  ASSERT_EQ(dialogs_.login_prefills.size(), 1u);
  // The login dialog is prefilled with the stored credentials, wrong password included.
  EXPECT_EQ(dialogs_.login_prefills[0].password, "senha-errada");
  ASSERT_NE(bootstrap.FdOracle(), nullptr);
  EXPECT_TRUE(bootstrap.FdOracle()->is_alive());
  EXPECT_EQ(bootstrap.credentials().password, standin_.password);
  // Two passes, each starting the server again on port 211.
  EXPECT_EQ(server_.started_ports, (std::vector<int>{211, 211}));

  EXPECT_EQ(deciphered_entry("PASS"), standin_.password);
  EXPECT_EQ(deciphered_entry("USUARIO"), standin_.user);
  EXPECT_EQ(deciphered_entry("SERVER"), standin_.database);
  const std::string file = test_support::read_file(settings_path());
  // Only enciphered keys remain, and no log line shows the wrong password.
  EXPECT_EQ(file.find("PASS="), std::string::npos) << "only enciphered entries remain:\n" << file;
  for (const std::string& text : logged_texts()) {
    EXPECT_EQ(text.find("senha-errada"), std::string::npos) << text;
  }
}

TEST_F(BootstrapStandinTest, UnattendedRetryConnectsOnceTheServerCanStart) {
  write_plain_settings(standin_.password);
  // UnattendedDialogs with a zero delay answers for the operator, so the pass that fails at the
  // server start is retried without waiting.
  server_.failing_starts = 1;  // the port is still held at the first pass
  host::StopSignal stop;
  host::UnattendedDialogs unattended(log_, stop, std::chrono::seconds(0));
  // Each refused connection counts; after a few the retries are stopped, so a
  // server retrying with the wrong credentials ends instead of looping.
  int refusals = 0;
  // Rethrowing after counting leaves the bootstrap's own refusal handling unchanged.
  auto connect = [&](const db::ConnectionSettings& settings) {
    try {
      return std::make_unique<db::Connection>(settings);
    } catch (const db::DatabaseError&) {
      if (++refusals >= 3) stop.request();
      throw;
    }
  };
  host::Bootstrap& bootstrap = make_bootstrap(connect, standin_.driver, &unattended);
  ASSERT_EQ(bootstrap.ControlaCreate(), host::BootstrapResult::kConnected);
  // No refusals: the failed pass never reached the database, and the next pass connected at once.
  EXPECT_EQ(refusals, 0);
  // Only the successful start is in started_ports.
  EXPECT_EQ(server_.started_ports, std::vector<int>{211});
  EXPECT_EQ(bootstrap.credentials().password, standin_.password);
  EXPECT_EQ(deciphered_entry("PASS"), standin_.password);
}

}  // namespace
