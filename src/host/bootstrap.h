#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "db/connection_settings.h"
#include "host/cipher.h"

namespace db {
class Connection;
}

namespace host {

class IniFile;
class Log;
class OperatorDialogs;
class RemoteServerControl;
class SettingsFile;

struct BootstrapOptions {
  // The program folder (--home), ending in a separator.
  std::filesystem::path program_folder;
  // The settings file found by CaminhoArquivoIni.
  std::filesystem::path settings_path;
  // --port: replaces the file's port for this run (the file is not changed).
  std::optional<std::string> port_override;
  // ODBC driver name the credentials are combined with.
  std::string odbc_driver = db::ConnectionSettings{}.driver;
  // A complete ODBC connection string; when set the stored credentials are
  // still read and shown, but the connection uses this string.
  std::string odbc_connection_string;
  // How long opening a connection may take (the bootstrap's and the pool's).
  std::chrono::seconds login_timeout{0};
};

enum class BootstrapResult {
  kConnected,      // the database connection is open; the server runs
  kGaveUp,         // the operator answered No (or the unattended retry was stopped)
  kSettingsError,  // the settings file could not be read or written; shown to the operator
};

// The global data module's start: reads the settings file, starts the
// remote-method server on the configured port and opens the module's own
// database connection `FdOracle`, asking the operator whether to retry (and for
// new credentials) when the connection fails. Credentials entered by the
// operator are written back enciphered.
//
// Runs on one thread; the borrowed objects must outlive it. After
// kConnected, credentials() holds what every database session must use.
class Bootstrap {
 public:
  using ConnectionFactory =
      std::function<std::unique_ptr<db::Connection>(const db::ConnectionSettings&)>;

  // `connect` opens a connection or throws (db::DatabaseError); by default a
  // real ODBC connection.
  Bootstrap(BootstrapOptions options, const Cipher& cipher, Log& log, RemoteServerControl& server,
            OperatorDialogs& dialogs, ConnectionFactory connect = {});
  ~Bootstrap();
  Bootstrap(const Bootstrap&) = delete;
  Bootstrap& operator=(const Bootstrap&) = delete;

  // `ControlaCreate`: the whole bootstrap.
  BootstrapResult ControlaCreate();

  // `F_Realiza_Conexao`: connection passes until one succeeds or the operator
  // gives up. The three credentials are updated when the operator enters new
  // ones. Returns true when FdOracle is connected. Needs ControlaCreate's
  // settings file open (call through ControlaCreate).
  bool F_Realiza_Conexao(std::string& vDataBase, std::string& vUsuario, std::string& vSenha,
                         const std::string& vPortaSync);

  // The credentials in use (driver, service, user, password or full string).
  db::ConnectionSettings credentials() const;
  // The HTTP port the server was last started on; before any start (a settings
  // file that could not be read) the HTTP service's own default, 211, which is
  // what the window then shows.
  int http_port() const { return http_port_; }
  // The module's own connection; null unless connected.
  db::Connection* FdOracle() const { return FdOracle_.get(); }

 private:
  // One pass of F_Realiza_Conexao from step 2 to 6; throws on failure.
  void connection_pass(std::string& vDataBase, std::string& vUsuario, std::string& vSenha,
                       const std::string& vPortaSync);
  void restart_server(const std::string& vPortaSync);
  void connect_through_login_dialog(std::string& vDataBase, std::string& vUsuario,
                                    std::string& vSenha);
  void take_entered(const char* plain_key, const std::string& entered, std::string& credential);
  std::string read_port();

  BootstrapOptions options_;
  const Cipher& cipher_;
  Log& log_;
  RemoteServerControl& server_;
  OperatorDialogs& dialogs_;
  ConnectionFactory connect_;

  std::unique_ptr<IniFile> ini_;
  std::unique_ptr<SettingsFile> settings_;
  // The parameters FdOracle connects with: replaced before every connect.
  db::ConnectionSettings current_;
  bool retry_ = false;
  int http_port_;
  std::unique_ptr<db::Connection> FdOracle_;

  std::string vUsuario_;
  std::string vSenha_;
  std::string vDataBase_;
  std::string vPortaSync_;
};

}  // namespace host
