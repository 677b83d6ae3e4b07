/*
 * Reads and rewrites the settings file through a borrowed IniFile and Cipher.
 * P_Cryptografia_Conexao moves plain connection entries into an enciphered section. From then on,
 * every credential lookup goes through F_CarregaCifra, which deciphers each section and key name
 * to find the wanted one. Reads then decipher the stored value, and writes encipher a new one. The
 * port stays in plain text.
 */
#include "host/settings_file.h"

namespace host {
namespace {

constexpr const char* kUnusedSection = "CONEXAO_SYNC";

}  // namespace

SettingsFile::SettingsFile(IniFile& ini, const Cipher& cipher) : ini_(ini), cipher_(cipher) {}

void SettingsFile::P_Cryptografia_Conexao() {
  if (!ini_.has_key(kPlainSection, kUserKey)) return;
  const std::string user = ini_.read(kPlainSection, kUserKey);
  const std::string password = ini_.read(kPlainSection, kPasswordKey);
  const std::string database = ini_.read(kPlainSection, kDatabaseKey);

  // The section name is enciphered once and reused, so all three entries land in the same section.
  // The plain section is erased only after all three writes, so a write that throws leaves it in
  // place for the next start.
  const std::string section = cipher_.Crypt("C", kPlainSection);
  ini_.write(section, cipher_.Crypt("C", kUserKey), cipher_.Crypt("C", user));
  ini_.write(section, cipher_.Crypt("C", kPasswordKey), cipher_.Crypt("C", password));
  ini_.write(section, cipher_.Crypt("C", kDatabaseKey), cipher_.Crypt("C", database));
  ini_.erase_section(kPlainSection);
}

void SettingsFile::P_Cryptografia_Porta() {
  // Every call overwrites the port with the default, whatever value was there before.
  ini_.write(kPortSection, kPortKey, kDefaultPort);
  ini_.erase_section(kUnusedSection);
}

bool SettingsFile::F_CarregaCifra(const std::string& wanted, CipheredEntry& entry) const {
  entry = {};
  for (const std::string& section : ini_.section_names()) {
    // The plain section is skipped so that unconverted names never match as enciphered ones.
    if (section == kPlainSection) continue;
    for (const std::string& key : ini_.key_names(section)) {
      try {
        // The result is thrown away. The call only proves the section name deciphers, throwing
        // CipherFormatError when it does not.
        cipher_.Crypt("D", section);
        if (cipher_.Crypt("D", key) != wanted) continue;
      } catch (const CipherFormatError&) {
        continue;  // a plain name (such as the port's) is no enciphered entry
      }
      entry = {ini_.read(section, key), section, key};
      return true;
    }
  }
  return false;
}

std::string SettingsFile::decipher_or_empty(const std::string& plain_key) const {
  CipheredEntry entry;
  // A missing entry, or one with an empty value, yields "" without calling the cipher.
  if (!F_CarregaCifra(plain_key, entry) || entry.value.empty()) return "";
  return cipher_.Crypt("D", entry.value);
}

StoredCredentials SettingsFile::read_credentials() const {
  return {decipher_or_empty(kUserKey), decipher_or_empty(kPasswordKey),
          decipher_or_empty(kDatabaseKey)};
}

std::string SettingsFile::read_port() const { return ini_.read(kPortSection, kPortKey); }

bool SettingsFile::write_credential(const std::string& plain_key, const std::string& value) {
  CipheredEntry entry;
  // Only an existing entry is updated; a missing credential is never created here.
  if (!F_CarregaCifra(plain_key, entry)) return false;
  ini_.write(entry.section, entry.key, cipher_.Crypt("C", value));
  return true;
}

}  // namespace host
