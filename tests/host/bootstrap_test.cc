// The bootstrap's failure paths, with a database that always refuses.
#include "host/bootstrap.h"

#include <gtest/gtest.h>

#include "bootstrap_fixture.h"
#include "db/connection.h"
#include "db/database_error.h"

namespace {

// Plain credentials that the refusing factory always rejects; the password is also the word
// searched for in the log to show it is never written.
constexpr const char* kPlainSettings =
    "[SINCRONISMO]\nPORTA_SINCRONISMO=211\n[CONEXAO]\nUSUARIO=vorn\nPASS=errada\nSERVER=ERP\n";

// Drives ControlaCreate against a connection factory that always throws, with the operator's
// answers queued on dialogs_ beforehand.
class BootstrapFailureTest : public host_test::BootstrapFixture {
 protected:
  // A database that refuses every connection and counts the attempts.
  host::Bootstrap& make_refusing_bootstrap() {
    return make_bootstrap(
        [this](const db::ConnectionSettings& settings) -> std::unique_ptr<db::Connection> {
          attempts_.push_back(settings);
          throw db::DatabaseError("Access denied for user '" + settings.user + "'");
        });
  }
  std::vector<db::ConnectionSettings> attempts_;
};

TEST_F(BootstrapFailureTest, OperatorAnsweringNoGivesUpAfterOneQuestion) {
  write_settings(kPlainSettings);
  dialogs_.answer_reconnect(false);
  EXPECT_EQ(make_refusing_bootstrap().ControlaCreate(), host::BootstrapResult::kGaveUp);

  ASSERT_EQ(dialogs_.questions.size(), 1u);
  // The full question: the database and user from the file, the refusal text, then the prompt,
  // joined by carriage returns.
  EXPECT_EQ(dialogs_.questions[0],
            "Atenção, não foi possível conectar ao banco de dados Oracle!\r"
            "Dados de Conexão: \r"
            "Database: ERP\r"
            "Usuário: vorn\r"
            "Erro: Access denied for user 'vorn'\r"
            "Deseja reconectar?");
  ASSERT_EQ(attempts_.size(), 1u);
  EXPECT_EQ(attempts_[0].password, "errada");
  EXPECT_EQ(server_.started_ports, std::vector<int>{211})
      << "the server starts before the database";
  std::vector<std::string> texts = logged_texts();
  // The last log line carries the error but never the password.
  EXPECT_EQ(texts.back(), "Erro ao conectar: Access denied for user 'vorn'");
  for (const std::string& text : texts) {
    EXPECT_EQ(text.find("errada"), std::string::npos) << "password logged: " << text;
  }
}

// Every connection the server opens, the bootstrap's own and the pool's
// (which takes credentials()), gives up after the login timeout.
TEST_F(BootstrapFailureTest, ConnectionsCarryTheLoginTimeout) {
  write_settings(kPlainSettings);
  dialogs_.answer_reconnect(false);
  login_timeout_ = std::chrono::seconds(7);
  host::Bootstrap& bootstrap = make_refusing_bootstrap();
  bootstrap.ControlaCreate();

  ASSERT_EQ(attempts_.size(), 1u);
  // Both the attempted connection and the credentials kept for later connections carry the timeout
  // given in the options.
  EXPECT_EQ(attempts_[0].login_timeout, std::chrono::seconds(7));
  EXPECT_EQ(bootstrap.credentials().login_timeout, std::chrono::seconds(7));
}

TEST_F(BootstrapFailureTest, EmptyPortIsDefaultedInTheFileAndInUse) {
  // An empty port value, plus a [CONEXAO_SYNC] section the start removes.
  write_settings(
      "[SINCRONISMO]\nPORTA_SINCRONISMO=\n[CONEXAO_SYNC]\nX=1\n"
      "[CONEXAO]\nUSUARIO=vorn\nPASS=x\nSERVER=ERP\n");
  dialogs_.answer_reconnect(false);
  make_refusing_bootstrap().ControlaCreate();

  EXPECT_EQ(server_.started_ports, std::vector<int>{211});
  host::IniFile ini(settings_path());
  // The default 211 is written back to the file as well as used for the server.
  EXPECT_EQ(ini.read("SINCRONISMO", "PORTA_SINCRONISMO"), "211");
  EXPECT_TRUE(ini.key_names("CONEXAO_SYNC").empty());
  std::vector<std::string> texts = logged_texts();
  // The port is first logged empty and followed by the read error before the default is taken.
  auto port_line = std::find(texts.begin(), texts.end(), "Porta sincronismo: ");
  ASSERT_NE(port_line, texts.end());
  EXPECT_EQ(*(port_line + 1), "Erro ao ler a porta");
}

TEST_F(BootstrapFailureTest, PortGivesTheHttpPortAndTheLoggedTcpPort) {
  // file_port goes under [SINCRONISMO]; override_port, when set, takes precedence for the HTTP
  // port.
  struct Case {
    const char* file_port;
    std::optional<std::string> override_port;
    int http_port;
    const char* tcp_line;
  };
  // The expected figures follow one pattern: the port with 212 appended, then that figure less
  // whole multiples of 65536, e.g. 211212 − 3 × 65536 = 14604.
  const Case cases[] = {
      {"211", std::nullopt, 211, "porta calculada: 211212 (14604)"},
      {"8080", std::nullopt, 8080, "porta calculada: 8080212 (19284)"},
      {"211", "2110", 2110, "porta calculada: 2110212 (13060)"},
  };
  for (const Case& c : cases) {
    // The fixture is reused across cases, so recorded ports and screen lines are cleared and a
    // fresh Bootstrap is built each time.
    server_.started_ports.clear();
    screen_.clear();
    write_settings(std::string("[SINCRONISMO]\nPORTA_SINCRONISMO=") + c.file_port + "\n");
    port_override_ = c.override_port;
    dialogs_.answer_reconnect(false);
    make_refusing_bootstrap().ControlaCreate();
    EXPECT_EQ(server_.started_ports, std::vector<int>{c.http_port}) << c.file_port;
    EXPECT_EQ(bootstrap_->http_port(), c.http_port);
    std::vector<std::string> texts = logged_texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
      return text.find(c.tcp_line) != std::string::npos;
    })) << c.tcp_line;
  }
}

TEST_F(BootstrapFailureTest, PortThatIsNoNumberFailsEveryPassTheSameWay) {
  write_settings(
      "[SINCRONISMO]\nPORTA_SINCRONISMO=abc\n[CONEXAO]\nUSUARIO=vorn\nPASS=x\nSERVER=ERP\n");
  // Yes then no gives two passes, both failing at the port before the server or database is
  // touched.
  dialogs_.answer_reconnect(true);
  dialogs_.answer_reconnect(false);
  EXPECT_EQ(make_refusing_bootstrap().ControlaCreate(), host::BootstrapResult::kGaveUp);

  ASSERT_EQ(dialogs_.questions.size(), 2u);
  for (const std::string& question : dialogs_.questions) {
    EXPECT_NE(question.find("Erro: 'abc' não é um valor inteiro válido\r"), std::string::npos)
        << question;
  }
  // Without a valid port there is no connection, no server start and, despite the yes, no login
  // dialog.
  EXPECT_TRUE(attempts_.empty()) << "no connection is tried without a port";
  EXPECT_TRUE(dialogs_.login_prefills.empty());
  EXPECT_TRUE(server_.started_ports.empty());
}

TEST_F(BootstrapFailureTest, ServerThatCannotStartFailsThePass) {
  write_settings(kPlainSettings);
  // The server refuses to start, so the pass ends before any connection attempt.
  server_.fail_start = true;
  dialogs_.answer_reconnect(false);
  EXPECT_EQ(make_refusing_bootstrap().ControlaCreate(), host::BootstrapResult::kGaveUp);
  ASSERT_EQ(dialogs_.questions.size(), 1u);
  EXPECT_EQ(dialogs_.questions[0],
            "Atenção, não foi possível iniciar o servidor de sincronismo!\rErro: Porta em uso\r"
            "Deseja reconectar?")
      << "the database was never asked: the question does not speak of it";
  EXPECT_TRUE(attempts_.empty());
}

// Three passes: the file's credentials are refused, the operator's new ones are refused, the third
// login is cancelled and fails the pass with its own text, then the operator stops.
TEST_F(BootstrapFailureTest, RetryGoesThroughThePrefilledLoginDialog) {
  write_settings(kPlainSettings);
  dialogs_.answer_reconnect(true);
  dialogs_.answer_login(host::LoginEntry{"outro", "tentativa", "ERP2"});
  dialogs_.answer_reconnect(true);
  dialogs_.answer_login(std::nullopt);  // cancelled
  dialogs_.answer_reconnect(false);
  EXPECT_EQ(make_refusing_bootstrap().ControlaCreate(), host::BootstrapResult::kGaveUp);

  ASSERT_EQ(dialogs_.login_prefills.size(), 2u);
  EXPECT_EQ(dialogs_.login_prefills[0].user_name, "vorn");
  EXPECT_EQ(dialogs_.login_prefills[0].password, "errada");
  EXPECT_EQ(dialogs_.login_prefills[0].database, "ERP");
  EXPECT_EQ(dialogs_.login_prefills[1].user_name, "outro")
      << "the connection keeps what was entered";
  ASSERT_EQ(attempts_.size(), 2u);
  EXPECT_EQ(attempts_[1].user, "outro");
  EXPECT_EQ(attempts_[1].password, "tentativa");
  ASSERT_EQ(dialogs_.questions.size(), 3u);
  EXPECT_NE(dialogs_.questions[1].find("Database: ERP2\rUsuário: outro\r"), std::string::npos);
  EXPECT_NE(dialogs_.questions[2].find("Erro: Conexão cancelada pelo operador\r"),
            std::string::npos);
  EXPECT_EQ(deciphered_entry("PASS"), "errada") << "nothing is stored before a connection works";
  // The server is started again on every pass, whether or not the database is reached.
  EXPECT_EQ(server_.started_ports, (std::vector<int>{211, 211, 211}));
}

TEST_F(BootstrapFailureTest, RetryAfterAPassThatNeverReachedTheDatabaseOffersTheStoredCredentials) {
  write_settings(kPlainSettings);
  // The first start fails before any connection, yet the retry still offers the stored file
  // credentials in the login dialog.
  server_.failing_starts = 1;
  dialogs_.answer_reconnect(true);
  dialogs_.answer_login(std::nullopt);
  dialogs_.answer_reconnect(false);
  make_refusing_bootstrap().ControlaCreate();

  ASSERT_EQ(dialogs_.questions.size(), 2u);
  EXPECT_NE(dialogs_.questions[0].find("servidor de sincronismo!\rErro: Porta em uso\r"),
            std::string::npos)
      << dialogs_.questions[0];
  ASSERT_EQ(dialogs_.login_prefills.size(), 1u);
  EXPECT_EQ(dialogs_.login_prefills[0].user_name, "vorn");
  EXPECT_EQ(dialogs_.login_prefills[0].password, "errada");
  EXPECT_EQ(dialogs_.login_prefills[0].database, "ERP");
}

TEST_F(BootstrapFailureTest, StoredValueThatDoesNotDecipherStopsBeforeTheServerStarts) {
  // Section and key names enciphered as the program writes them, with a value that does not
  // decipher, so reading the settings fails.
  write_settings("[" + cipher_.Crypt("C", "CONEXAO") + "]\n" + cipher_.Crypt("C", "PASS") +
                 "=NAOHEX\n");
  // kSettingsError rather than kGaveUp: a single error dialog, with no reconnect question and no
  // server start.
  EXPECT_EQ(make_refusing_bootstrap().ControlaCreate(), host::BootstrapResult::kSettingsError);
  EXPECT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_TRUE(server_.started_ports.empty());
  EXPECT_TRUE(attempts_.empty());
  EXPECT_EQ(bootstrap_->http_port(), 211) << "the window shows the HTTP service's default port";
}

// The settings path is logged before ControlaCreate's own start lines.
TEST_F(BootstrapFailureTest, SettingsPathAndStartAreLoggedFirst) {
  write_settings(kPlainSettings);
  dialogs_.answer_reconnect(false);
  make_refusing_bootstrap().ControlaCreate();
  std::vector<std::string> texts = logged_texts();
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Arquivo de configuração: " + settings_path().string());
  EXPECT_EQ(texts[1], "ControlaCreate");
  EXPECT_EQ(texts[2], "Iniciando aplicação");
}

}  // namespace
