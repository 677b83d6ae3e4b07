/*
 * Tests host::check_config, which reads the settings as a start would, prints what it found and
 * tries one database connection. Its status separates settings errors from refused connections.
 * CheckConfigTest holds the options, cipher, two output streams and a connection factory that
 * records every attempt and may throw. Each test writes a settings file, adjusts the options or
 * listener checks, calls check() and then inspects the streams, the attempts and the untouched
 * file. The last test covers parsing of the --check-config flag.
 */
#include "host/check_config.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "db/connection.h"
#include "db/database_error.h"
#include "host/cipher.h"
#include "host/command_line.h"
#include "host/ini_file.h"
#include "host/settings_file.h"
#include "support/temporary_folder.h"

namespace {

using host::ConfigCheckStatus;
using test_support::read_file;
using test_support::write_file;

constexpr const char* kPassword = "s3gredo";
// Plain settings as an operator writes them: port 2110, and a database name carrying host and
// port.
const std::string kPlainFile = std::string("[SINCRONISMO]\nPORTA_SINCRONISMO=2110\n[CONEXAO]\n") +
                               "USUARIO=vorn\nPASS=" + kPassword + "\nSERVER=erp:1521/ERP\n";

// A program folder with a settings file and a database that answers (or
// refuses with `refusal_`), recording every connection the check asks for.
class CheckConfigTest : public ::testing::Test {
 protected:
  CheckConfigTest() {
    options_.program_folder = folder_.path() / "";
    options_.settings_path = folder_ / "vornsync.ini";
    options_.odbc_driver = "Oracle 19 ODBC driver";
  }

  void write_settings(const std::string& text) { write_file(options_.settings_path, text); }
  // The plain file after a start's conversion: the credentials enciphered.
  void write_enciphered_settings(const std::string& plain) {
    write_settings(plain);
    host::IniFile ini(options_.settings_path);
    host::SettingsFile(ini, cipher_).P_Cryptografia_Conexao();
  }

  ConfigCheckStatus check() {
    return host::check_config(
        options_, cipher_, out_, err_,
        [this](const db::ConnectionSettings& settings) {
          tried_.push_back(settings);
          if (refusal_) throw db::DatabaseError(*refusal_);
          return std::unique_ptr<db::Connection>();
        },
        listener_);
  }
  // Both streams together, used for messages and to prove a secret appears in neither.
  std::string printed() const { return out_.str() + err_.str(); }

  test_support::TemporaryFolder folder_;
  host::Cipher cipher_;
  host::BootstrapOptions options_;
  std::optional<std::string> refusal_;
  host::ListenerChecks listener_;
  std::vector<db::ConnectionSettings> tried_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(CheckConfigTest, EncipheredFileConnectsOnceWithTheDecipheredCredentials) {
  write_enciphered_settings(kPlainFile);
  const std::string before = read_file(options_.settings_path);

  EXPECT_EQ(check(), ConfigCheckStatus::kPassed) << printed();

  ASSERT_EQ(tried_.size(), 1u);
  EXPECT_EQ(tried_[0].user, "vorn");
  EXPECT_EQ(tried_[0].password, kPassword);
  EXPECT_EQ(tried_[0].database, "erp:1521/ERP");
  EXPECT_EQ(tried_[0].driver, "Oracle 19 ODBC driver");
  // The complete standard output reports whether a password is given, never the password itself.
  EXPECT_EQ(out_.str(), "Arquivo de configuração: " + options_.settings_path.string() + "\n" +
                            "Porta sincronismo: 2110\n"
                            "Credenciais: cifradas\n"
                            "Usuário: vorn\n"
                            "Database: erp:1521/ERP\n"
                            "Senha: informada\n"
                            "Driver ODBC: Oracle 19 ODBC driver\n"
                            "Conexão com o banco de dados: OK\n");
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(read_file(options_.settings_path), before);
}

TEST_F(CheckConfigTest, PlainSectionIsReadAsAStartWouldButTheFileStaysAsItWas) {
  write_settings(kPlainFile);

  EXPECT_EQ(check(), ConfigCheckStatus::kPassed) << printed();

  ASSERT_EQ(tried_.size(), 1u);
  EXPECT_EQ(tried_[0].user, "vorn");
  EXPECT_EQ(tried_[0].password, kPassword);
  // Plain credentials are read and used like enciphered ones, and the output notes that the next
  // start enciphers them.
  EXPECT_NE(out_.str().find("Credenciais: em texto claro; o próximo início as cifra\n"),
            std::string::npos)
      << out_.str();
  EXPECT_EQ(printed().find(kPassword), std::string::npos) << printed();
  EXPECT_EQ(read_file(options_.settings_path), kPlainFile);
  // Nothing left beside the file either.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.path()))
    ++files;
  EXPECT_EQ(files, 1u);
}

struct PortCase {
  const char* file_port;  // the line under [SINCRONISMO]; "" for none
  std::optional<std::string> command_line_port;
  ConfigCheckStatus status;
  const char* printed;  // a line of the output, or the start of the error
};

// Cases covered: a valid port, a missing one (default 211 reported but not written), a
// command-line override, text that is no number, and a value above the port range. The invalid
// ones fail as settings errors without trying a connection.
TEST_F(CheckConfigTest, PortAsTheListenerWouldTakeIt) {
  const PortCase cases[] = {
      {"PORTA_SINCRONISMO=2110", std::nullopt, ConfigCheckStatus::kPassed,
       "Porta sincronismo: 2110\n"},
      {"", std::nullopt, ConfigCheckStatus::kPassed,
       "Porta sincronismo: 211 (ausente no arquivo: o próximo início grava 211)\n"},
      {"PORTA_SINCRONISMO=2110", "2999", ConfigCheckStatus::kPassed, "Porta sincronismo: 2999\n"},
      {"PORTA_SINCRONISMO=abc", std::nullopt, ConfigCheckStatus::kSettingsFailed,
       "Erro no arquivo de configuração: porta inválida: "},
      {"PORTA_SINCRONISMO=70000", std::nullopt, ConfigCheckStatus::kSettingsFailed,
       "Erro no arquivo de configuração: porta inválida: "},
  };
  for (const PortCase& c : cases) {
    SCOPED_TRACE(c.file_port);
    out_.str("");
    err_.str("");
    tried_.clear();
    const std::string text = std::string("[SINCRONISMO]\n") + c.file_port +
                             "\n[CONEXAO]\nUSUARIO=vorn\nPASS=x\nSERVER=ERP\n";
    write_settings(text);
    options_.port_override = c.command_line_port;

    EXPECT_EQ(check(), c.status) << printed();
    EXPECT_NE(printed().find(c.printed), std::string::npos) << printed();
    // A connection is tried only when the settings passed.
    EXPECT_EQ(tried_.size(), c.status == ConfigCheckStatus::kPassed ? 1u : 0u);
    EXPECT_EQ(read_file(options_.settings_path), text);
  }
}

TEST_F(CheckConfigTest, SettingsFileTheServerCouldNotStartWithIsStatusOneWithoutTryingTheDatabase) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* error;
  };
  // Three settings failures: no file at all, a file without credentials, and an enciphered
  // password overwritten with a value that is not hexadecimal.
  const Case cases[] = {
      {"missing", [] {}, "arquivo não encontrado: "},
      {"no credentials", [this] { write_settings("[SINCRONISMO]\nPORTA_SINCRONISMO=2110\n"); },
       "o arquivo não tem as credenciais do banco de dados"},
      {"password that does not decipher",
       [this] {
         write_enciphered_settings(kPlainFile);
         host::IniFile ini(options_.settings_path);
         host::SettingsFile settings(ini, cipher_);
         host::CipheredEntry entry;
         ASSERT_TRUE(settings.F_CarregaCifra("PASS", entry));
         // Overwrites the enciphered password under the section and key found through
         // F_CarregaCifra.
         ini.write(entry.section, entry.key, "ZZ");
       },
       "'ZZ' não é um valor hexadecimal válido"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from no file; the missing case leaves it that way.
    std::filesystem::remove(options_.settings_path);
    err_.str("");
    c.prepare();
    // Recorded so the check can be shown neither to create nor to delete the file.
    const bool existed = std::filesystem::exists(options_.settings_path);

    EXPECT_EQ(check(), ConfigCheckStatus::kSettingsFailed) << printed();
    EXPECT_TRUE(tried_.empty());
    // rfind at position 0 tests that the error output begins with the prefix.
    EXPECT_EQ(err_.str().rfind(std::string("Erro no arquivo de configuração: ") + c.error, 0), 0u)
        << err_.str();
    EXPECT_EQ(std::filesystem::exists(options_.settings_path), existed);
  }
}

TEST_F(CheckConfigTest, RefusedConnectionIsStatusThreeWithThePasswordMaskedInTheMessage) {
  write_enciphered_settings(kPlainFile);
  // The refusal contains the password twice, and the printed error must replace each occurrence
  // with eight asterisks.
  refusal_ =
      std::string("ORA-01017: invalid username/password (") + kPassword + ", " + kPassword + ")";

  EXPECT_EQ(check(), ConfigCheckStatus::kDatabaseFailed);

  EXPECT_EQ(err_.str(),
            "Erro ao conectar: ORA-01017: invalid username/password (********, ********)\n");
  EXPECT_EQ(printed().find(kPassword), std::string::npos) << printed();
  EXPECT_EQ(out_.str().find("Conexão com o banco de dados: OK"), std::string::npos);
}

TEST_F(CheckConfigTest, FullConnectionStringIsUsedAndNeverPrinted) {
  write_settings("[SINCRONISMO]\nPORTA_SINCRONISMO=2110\n");
  // With a full ODBC connection string the file needs no credentials: the string is passed
  // unchanged to the connection, and the output only says one is in use.
  options_.odbc_connection_string = "DSN=erp;PWD=outro-segredo;";

  EXPECT_EQ(check(), ConfigCheckStatus::kPassed) << printed();

  ASSERT_EQ(tried_.size(), 1u);
  EXPECT_EQ(tried_[0].connection_string, "DSN=erp;PWD=outro-segredo;");
  EXPECT_EQ(printed().find("outro-segredo"), std::string::npos) << printed();
  EXPECT_NE(out_.str().find("Conexão: string de conexão ODBC completa (não mostrada)\n"),
            std::string::npos);
}

// What a start refuses before it listens is refused by the check too, before
// it connects; the users' passwords are never printed and the file keeps
// its plain section (only the private copy is enciphered).
TEST_F(CheckConfigTest, ListenerSettingsAreCheckedAsAStartChecksThem) {
  const std::string with_user = kPlainFile + "[USUARIOS_HTTP]\nana=senha-da-ana\n";
  write_settings(with_user);
  listener_.basic_authentication = true;
  EXPECT_EQ(check(), ConfigCheckStatus::kPassed) << printed();
  EXPECT_NE(out_.str().find("Autenticação Basic: 1 usuário(s)\n"), std::string::npos) << printed();
  EXPECT_EQ(printed().find("senha-da-ana"), std::string::npos) << printed();
  EXPECT_EQ(read_file(options_.settings_path), with_user);

  struct Refusal {
    const char* settings_tail;
    bool basic_authentication;
    const char* certificate;
    const char* says;
  };
  // Basic authentication with no users section, basic authentication with a user whose password is
  // empty, and TLS pointing at a certificate that does not exist; each error names the section or
  // file concerned.
  const Refusal refusals[] = {
      {"", true, "", "[USUARIOS_HTTP]"},
      {"[USUARIOS_HTTP]\nana=\n", true, "", "[USUARIOS_HTTP]"},
      {"", false, "nao-existe.pem", "nao-existe.pem"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.says);
    write_settings(kPlainFile + refusal.settings_tail);
    listener_.basic_authentication = refusal.basic_authentication;
    // TLS options are cleared per case so one case's certificate does not carry into the next.
    listener_.tls = {};
    if (*refusal.certificate) {
      listener_.tls.certificate_file = folder_ / refusal.certificate;
      listener_.tls.key_file = folder_ / "chave.pem";
    }
    tried_.clear();
    err_.str("");
    EXPECT_EQ(check(), ConfigCheckStatus::kSettingsFailed) << printed();
    EXPECT_NE(err_.str().find(refusal.says), std::string::npos) << err_.str();
    EXPECT_TRUE(tried_.empty()) << "no connection before the listener's settings pass";
  }
}

TEST(CheckConfigCommandLine, FlagTakesNoValue) {
  // An environment that provides nothing, so only the arguments count.
  auto no_environment = [](const char*) -> std::optional<std::string> { return std::nullopt; };
  EXPECT_TRUE(host::parse_command_line({"--check-config"}, no_environment).check_config);
  EXPECT_FALSE(host::parse_command_line({}, no_environment).check_config);
  // --check-config is a plain flag, and giving it a value is a usage error.
  EXPECT_THROW(host::parse_command_line({"--check-config=sim"}, no_environment), host::UsageError);
}

}  // namespace
