#include "host/bootstrap.h"

#include <cstdlib>
#include <stdexcept>

#include "db/connection.h"
#include "host/ini_file.h"
#include "host/listener_ports.h"
#include "host/log.h"
#include "host/operator_dialogs.h"
#include "host/remote_server_control.h"
#include "host/settings_file.h"

namespace host {
namespace {

constexpr const char* kQuestionStart =
    "Atenção, não foi possível conectar ao banco de dados Oracle!\rDados de Conexão: \r";
// A pass whose remote-method server could not start (the port in use, most
// often) never reached the database: its question says so instead of showing
// the connection data.
constexpr const char* kServerQuestionStart =
    "Atenção, não foi possível iniciar o servidor de sincronismo!\r";

class ServerNotStarted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::unique_ptr<db::Connection> open_odbc_connection(const db::ConnectionSettings& settings) {
  return std::make_unique<db::Connection>(settings);
}

// The Oracle client finds its service-name file (tnsnames.ora) through
// TNS_ADMIN; like the desktop original we point it at the program folder, unless
// the operator already chose one. Done once, before any server thread exists,
// because changing the environment while other threads read it is unsafe.
void default_client_configuration_folder(const std::filesystem::path& program_folder) {
  setenv("TNS_ADMIN", program_folder.c_str(), 0);
}

}  // namespace

Bootstrap::Bootstrap(BootstrapOptions options, const Cipher& cipher, Log& log,
                     RemoteServerControl& server, OperatorDialogs& dialogs,
                     ConnectionFactory connect)
    : options_(std::move(options)),
      cipher_(cipher),
      log_(log),
      server_(server),
      dialogs_(dialogs),
      connect_(connect ? std::move(connect) : open_odbc_connection),
      http_port_(listener_ports(SettingsFile::kDefaultPort).http) {
  current_.driver = options_.odbc_driver;
  current_.connection_string = options_.odbc_connection_string;
  current_.login_timeout = options_.login_timeout;
}

Bootstrap::~Bootstrap() = default;

BootstrapResult Bootstrap::ControlaCreate() {
  log_.P_Gera_Log("Arquivo de configuração: " + options_.settings_path.string());
  log_.P_Gera_Log("ControlaCreate");
  default_client_configuration_folder(options_.program_folder);
  try {
    ini_ = std::make_unique<IniFile>(options_.settings_path);
    settings_ = std::make_unique<SettingsFile>(*ini_, cipher_);
    settings_->P_Cryptografia_Conexao();
    log_.P_Gera_Log("Iniciando aplicação");
    StoredCredentials stored = settings_->read_credentials();
    vUsuario_ = stored.user;
    vSenha_ = stored.password;
    vDataBase_ = stored.database;
    vPortaSync_ = read_port();
  } catch (const std::exception& error) {
    log_.P_Gera_Log("Erro ao ler o arquivo de configuração: " + std::string(error.what()));
    dialogs_.show_error(error.what());
    return BootstrapResult::kSettingsError;
  }
  log_.P_Gera_Log("Capturando dados de conexão da aplicação");
  if (!F_Realiza_Conexao(vDataBase_, vUsuario_, vSenha_, vPortaSync_)) {
    return BootstrapResult::kGaveUp;
  }
  return BootstrapResult::kConnected;
}

std::string Bootstrap::read_port() {
  std::string port = settings_->read_port();
  log_.P_Gera_Log("Porta sincronismo: " + port);
  if (port.empty()) {
    log_.P_Gera_Log("Erro ao ler a porta");
    settings_->P_Cryptografia_Porta();
    port = SettingsFile::kDefaultPort;
  }
  if (options_.port_override) {
    port = *options_.port_override;
    log_.P_Gera_Log("Porta sincronismo (linha de comando): " + port);
  }
  return port;
}

bool Bootstrap::F_Realiza_Conexao(std::string& vDataBase, std::string& vUsuario,
                                  std::string& vSenha, const std::string& vPortaSync) {
  if (!settings_)
    throw std::logic_error("F_Realiza_Conexao precisa do arquivo de configuração aberto");
  log_.P_Gera_Log("Realizando conexão");
  retry_ = false;
  // FdOracle's parameters start as the stored credentials. A pass can fail
  // before it sets them (the port is still held); the retry's login dialog, and
  // the unattended retry that answers it with what it is shown, must then
  // offer these rather than empty ones.
  current_.user = vUsuario;
  current_.password = vSenha;
  current_.database = vDataBase;
  std::string error_text;
  bool result = false;
  while (true) {
    std::string message = kQuestionStart;
    result = false;
    try {
      connection_pass(vDataBase, vUsuario, vSenha, vPortaSync);
      error_text.clear();
      result = FdOracle_ != nullptr;
    } catch (const ServerNotStarted& error) {
      error_text = error.what();
      message = kServerQuestionStart;
      log_.P_Gera_Log("Erro ao iniciar o servidor: " + error_text);
    } catch (const std::exception& error) {
      error_text = error.what();
      message += "Database: " + current_.database + "\r" + "Usuário: " + current_.user + "\r";
      log_.P_Gera_Log("Erro ao conectar: " + error_text);
    }
    if (error_text.empty()) break;
    if (!dialogs_.ask_reconnect(message + "Erro: " + error_text + "\r" + "Deseja reconectar?")) {
      break;
    }
    retry_ = true;
  }
  return result;
}

void Bootstrap::connection_pass(std::string& vDataBase, std::string& vUsuario, std::string& vSenha,
                                const std::string& vPortaSync) {
  try {
    restart_server(vPortaSync);
  } catch (const std::exception& error) {
    throw ServerNotStarted(error.what());
  }
  FdOracle_.reset();
  if (retry_) {
    retry_ = false;
    connect_through_login_dialog(vDataBase, vUsuario, vSenha);
  }
  if (!FdOracle_) {
    log_.P_Gera_Log("Executável - Windows 64");
    log_.P_Gera_Log("Caminho executável: " + options_.program_folder.string());
    current_.user = vUsuario;
    current_.password = vSenha;
    current_.database = vDataBase;
    FdOracle_ = connect_(current_);
    log_.P_Gera_Log("Conexão realizada com sucesso");
  }
}

void Bootstrap::restart_server(const std::string& vPortaSync) {
  server_.stop();
  ListenerPorts ports = listener_ports(vPortaSync);
  http_port_ = ports.http;
  log_.P_Gera_Log("Transporte TCP não incluído nesta versão; porta calculada: " +
                  std::to_string(ports.tcp_configured) + " (" + std::to_string(ports.tcp_bound) +
                  ")");
  server_.start(ports.http);
}

void Bootstrap::connect_through_login_dialog(std::string& vDataBase, std::string& vUsuario,
                                             std::string& vSenha) {
  std::optional<LoginEntry> entered =
      dialogs_.ask_login({current_.user, current_.password, current_.database});
  if (!entered) throw std::runtime_error("Conexão cancelada pelo operador");
  current_.user = entered->user_name;
  current_.password = entered->password;
  current_.database = entered->database;
  FdOracle_ = connect_(current_);
  take_entered(SettingsFile::kUserKey, entered->user_name, vUsuario);
  take_entered(SettingsFile::kPasswordKey, entered->password, vSenha);
  take_entered(SettingsFile::kDatabaseKey, entered->database, vDataBase);
}

// The entered value connected, so it is the one to use from now on; it is kept
// in the file only where the file already has the enciphered entry.
void Bootstrap::take_entered(const char* plain_key, const std::string& entered,
                             std::string& credential) {
  credential = entered;
  settings_->write_credential(plain_key, entered);
}

db::ConnectionSettings Bootstrap::credentials() const {
  db::ConnectionSettings settings;
  settings.driver = options_.odbc_driver;
  settings.connection_string = options_.odbc_connection_string;
  settings.user = vUsuario_;
  settings.password = vSenha_;
  settings.database = vDataBase_;
  settings.login_timeout = options_.login_timeout;
  return settings;
}

}  // namespace host
