/*
 * Checks the settings file and the database link the way a start would, without changing the real
 * file. read_as_a_start_would reads a PrivateCopy in a temporary folder, so anything
 * P_Cryptografia_Conexao rewrites lands in the copy. check_listener then checks the Basic-auth
 * users and the TLS files. report prints what was found, showing the password only as empty or
 * given. check_config finally opens one connection, masks the password in any error, and returns a
 * status naming the stage that failed.
 */
#include "host/check_config.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "db/connection.h"
#include "host/http_users.h"
#include "host/ini_file.h"
#include "host/listener_ports.h"
#include "host/program_folders.h"
#include "host/settings_file.h"

namespace host {
namespace {

constexpr const char* kMask = "********";

// A settings file the server could not start with; what() says why.
class SettingsProblem : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A copy of the settings file in a private temporary folder, removed with it.
class PrivateCopy {
 public:
  explicit PrivateCopy(const std::filesystem::path& original) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vornsync-check-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in the pattern in place and creates the folder. On failure,
    // errno's text explains why.
    if (!mkdtemp(pattern.data())) {
      throw SettingsProblem(std::string("não foi possível criar uma pasta temporária: ") +
                            std::strerror(errno));
    }
    folder_ = pattern;
    std::error_code error;
    std::filesystem::copy_file(original, path(), error);
    if (error) throw SettingsProblem("o arquivo não pode ser lido: " + error.message());
  }
  // Removal errors are swallowed into an error_code so the destructor cannot throw.
  ~PrivateCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;

  std::filesystem::path path() const { return folder_ / kSettingsFileName; }

 private:
  std::filesystem::path folder_;
};

// What a start would take from the settings file.
struct StartSettings {
  StoredCredentials credentials;
  std::string port;                // the one the listener would use
  bool plain_credentials = false;  // the next start enciphers them
  bool port_missing = false;       // the next start writes the default
  std::size_t http_users = 0;      // with --basic-auth
};

// What a start refuses before it listens: TLS files it cannot load, Basic
// authentication without any user to let in.
void check_listener(const ListenerChecks& listener, IniFile& ini, const Cipher& cipher,
                    StartSettings& found) {
  if (listener.basic_authentication) {
    // With Basic authentication on, at least one user must be readable from the file, or the start
    // would refuse every request.
    found.http_users = read_http_users(ini, cipher).size();
    if (found.http_users == 0) {
      throw SettingsProblem("--basic-auth: nenhum usuário com senha na seção [" +
                            std::string(HttpUsersSection::kPlainSection) + "]");
    }
  }
  if (listener.tls.enabled()) {
    try {
      // Any runtime_error from loading the certificate files is turned into a SettingsProblem so
      // check_config reports it as a settings failure.
      remote::check_tls_files(listener.tls);
    } catch (const std::runtime_error& error) {
      throw SettingsProblem(error.what());
    }
  }
}

StartSettings read_as_a_start_would(const BootstrapOptions& options, const Cipher& cipher,
                                    const ListenerChecks& listener) {
  if (!std::filesystem::exists(options.settings_path)) {
    throw SettingsProblem("arquivo não encontrado: " + options.settings_path.string());
  }
  PrivateCopy copy(options.settings_path);
  IniFile ini(copy.path());
  SettingsFile settings(ini, cipher);
  StartSettings found;
  // This is read before P_Cryptografia_Conexao runs on the copy, so it reflects the file as it was
  // found.
  found.plain_credentials = ini.has_key(SettingsFile::kPlainSection, SettingsFile::kUserKey);
  settings.P_Cryptografia_Conexao();
  found.credentials = settings.read_credentials();
  found.port = settings.read_port();
  if (found.port.empty()) {
    found.port = SettingsFile::kDefaultPort;
    found.port_missing = true;
  }
  // The override is applied after port_missing is set, so the report still says the file lacks a
  // port.
  if (options.port_override) found.port = *options.port_override;
  try {
    // Called only to validate the port; the computed ports are discarded.
    listener_ports(found.port);
  } catch (const std::invalid_argument& error) {
    throw SettingsProblem("porta inválida: " + std::string(error.what()));
  }
  // Credentials are required unless a full ODBC connection string is supplied instead.
  if (found.credentials.user.empty() && options.odbc_connection_string.empty()) {
    throw SettingsProblem("o arquivo não tem as credenciais do banco de dados (seção [" +
                          std::string(SettingsFile::kPlainSection) +
                          "] com USUARIO, PASS e SERVER)");
  }
  check_listener(listener, ini, cipher, found);
  return found;
}

void report(const StartSettings& found, const BootstrapOptions& options,
            const ListenerChecks& listener, std::ostream& out) {
  out << "Porta sincronismo: " << found.port
      << (found.port_missing ? " (ausente no arquivo: o próximo início grava 211)" : "") << "\n";
  out << "Credenciais: "
      << (found.plain_credentials ? "em texto claro; o próximo início as cifra" : "cifradas")
      << "\n";
  out << "Usuário: " << found.credentials.user << "\n";
  out << "Database: " << found.credentials.database << "\n";
  // The password itself is never printed.
  out << "Senha: " << (found.credentials.password.empty() ? "vazia" : "informada") << "\n";
  if (options.odbc_connection_string.empty()) {
    out << "Driver ODBC: " << options.odbc_driver << "\n";
  } else {
    out << "Conexão: string de conexão ODBC completa (não mostrada)\n";
  }
  if (listener.tls.enabled()) out << "HTTPS: " << listener.tls.certificate_file.string() << "\n";
  if (listener.basic_authentication) {
    out << "Autenticação Basic: " << found.http_users << " usuário(s)\n";
  }
}

// `text` with every occurrence of `secret` replaced by the mask.
std::string masked(std::string text, const std::string& secret) {
  // An empty secret would match at every position and the loop would never end.
  if (secret.empty()) return text;
  for (std::size_t at = text.find(secret); at != std::string::npos;
       at = text.find(secret, at + std::strlen(kMask))) {
    text.replace(at, secret.size(), kMask);
  }
  return text;
}

// Combines the options and the stored credentials the same way Bootstrap::credentials() does, so
// the check connects as a start would.
db::ConnectionSettings connection_settings(const StartSettings& found,
                                           const BootstrapOptions& options) {
  db::ConnectionSettings settings;
  settings.driver = options.odbc_driver;
  settings.connection_string = options.odbc_connection_string;
  settings.user = found.credentials.user;
  settings.password = found.credentials.password;
  settings.database = found.credentials.database;
  settings.login_timeout = options.login_timeout;
  return settings;
}

std::unique_ptr<db::Connection> open_odbc_connection(const db::ConnectionSettings& settings) {
  return std::make_unique<db::Connection>(settings);
}

}  // namespace

ConfigCheckStatus check_config(const BootstrapOptions& options, const Cipher& cipher,
                               std::ostream& out, std::ostream& err,
                               const Bootstrap::ConnectionFactory& connect,
                               const ListenerChecks& listener) {
  out << "Arquivo de configuração: " << options.settings_path.string() << "\n";
  StartSettings found;
  try {
    // Any failure while reading, validating the port or checking the listener stops the check
    // before anything is printed about the file's content.
    found = read_as_a_start_would(options, cipher, listener);
  } catch (const std::exception& error) {
    err << "Erro no arquivo de configuração: " << error.what() << std::endl;
    return ConfigCheckStatus::kSettingsFailed;
  }
  report(found, options, listener, out);
  // The Oracle client must find tnsnames.ora where a start points it.
  setenv("TNS_ADMIN", options.program_folder.c_str(), 0);
  // The connection is a temporary, so it closes at the end of the statement; only whether it
  // opened matters.
  try {
    (connect ? connect : open_odbc_connection)(connection_settings(found, options));
  } catch (const std::exception& error) {
    // The password is masked in case the driver's error text contains it.
    err << "Erro ao conectar: " << masked(error.what(), found.credentials.password) << std::endl;
    return ConfigCheckStatus::kDatabaseFailed;
  }
  out << "Conexão com o banco de dados: OK" << std::endl;
  return ConfigCheckStatus::kPassed;
}

}  // namespace host
