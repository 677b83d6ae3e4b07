#pragma once

#include <string>

#include "host/cipher.h"
#include "host/ini_file.h"

namespace host {

// The database credentials as they stand in plain text after reading.
struct StoredCredentials {
  std::string user;      // vUsuario, entry "USUARIO"
  std::string password;  // vSenha, entry "PASS"
  std::string database;  // vDataBase, entry "SERVER": service name or host:port/service
};

// Where one enciphered entry stands in the file.
struct CipheredEntry {
  std::string value;    // still enciphered
  std::string section;  // as written in the file
  std::string key;      // as written in the file
};

// The settings file's rules: the port in plain text under "SINCRONISMO", the
// credentials enciphered (section and key names included), a plain "CONEXAO"
// section converted on every start. Names of the enciphered entries are found
// by deciphering what the file holds, since every encipherment differs.
//
// Not thread-safe; used by the bootstrap alone.
class SettingsFile {
 public:
  static constexpr const char* kPortSection = "SINCRONISMO";
  static constexpr const char* kPortKey = "PORTA_SINCRONISMO";
  static constexpr const char* kDefaultPort = "211";
  static constexpr const char* kPlainSection = "CONEXAO";
  static constexpr const char* kUserKey = "USUARIO";
  static constexpr const char* kPasswordKey = "PASS";
  static constexpr const char* kDatabaseKey = "SERVER";

  // Both are borrowed and must outlive this object.
  SettingsFile(IniFile& ini, const Cipher& cipher);

  // Converts a plain "CONEXAO" section holding "USUARIO" into a new enciphered
  // section and erases the plain one. Does nothing without "USUARIO".
  // Throws IniWriteError when the file cannot be written.
  void P_Cryptografia_Conexao();

  // Writes the default port and drops the unused "CONEXAO_SYNC" section.
  // Throws IniWriteError when the file cannot be written.
  void P_Cryptografia_Porta();

  // Finds the first key outside the plain section whose section and key names
  // both decipher and whose key name deciphers to `wanted` (exact). Names that
  // do not decipher are passed over. Returns false (and empty fields) when none.
  bool F_CarregaCifra(const std::string& wanted, CipheredEntry& entry) const;

  // Each credential is the deciphered value of its entry, or empty when the
  // entry is missing or empty. Throws CipherFormatError when a stored value
  // does not decipher.
  StoredCredentials read_credentials() const;

  // Port text under "SINCRONISMO" / "PORTA_SINCRONISMO", as written.
  std::string read_port() const;

  // Replaces the value of the entry whose key deciphers to `plain_key` by a
  // fresh encipherment of `value`; the names stay. Returns false and writes
  // nothing when there is no such entry. Throws IniWriteError when the file
  // cannot be written.
  bool write_credential(const std::string& plain_key, const std::string& value);

 private:
  std::string decipher_or_empty(const std::string& plain_key) const;

  IniFile& ini_;
  const Cipher& cipher_;
};

}  // namespace host
