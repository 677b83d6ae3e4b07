/*
 * Reads the HTTP Basic users from the settings file. It first moves any plain-text entries into
 * the enciphered section and erases the plain one, then deciphers every enciphered name and
 * password.
 */
#include "host/http_users.h"

#include <optional>
#include <string>

#include "host/cipher.h"
#include "host/ini_file.h"

namespace host {

namespace {

// The enciphered key under which `name` is stored, if it is.
std::optional<std::string> stored_key(const IniFile& ini, const Cipher& cipher,
                                      const std::string& name) {
  // A linear search that deciphers each stored key. Each encipherment draws a fresh seed, so
  // enciphering the name again would not match its stored form.
  for (const std::string& key : ini.key_names(HttpUsersSection::kCipheredSection)) {
    if (cipher.Crypt("D", key) == name) return key;
  }
  return std::nullopt;
}

void encipher_plain_users(IniFile& ini, const Cipher& cipher) {
  const std::vector<std::string> names = ini.key_names(HttpUsersSection::kPlainSection);
  // With nothing to move, returning early leaves the file untouched.
  if (names.empty()) return;
  for (const std::string& name : names) {
    const std::string password = ini.read(HttpUsersSection::kPlainSection, name);
    // Reusing the existing key makes a repeated name replace its password instead of adding a
    // second entry under another enciphered form.
    const std::string key = stored_key(ini, cipher, name).value_or(cipher.Crypt("C", name));
    ini.write(HttpUsersSection::kCipheredSection, key, cipher.Crypt("C", password));
  }
  ini.erase_section(HttpUsersSection::kPlainSection);
}

}  // namespace

std::vector<remote::HttpUser> read_http_users(IniFile& ini, const Cipher& cipher) {
  encipher_plain_users(ini, cipher);
  std::vector<remote::HttpUser> users;
  for (const std::string& key : ini.key_names(HttpUsersSection::kCipheredSection)) {
    // Crypt gives "" for an empty stored text, so a key with no password is dropped below.
    remote::HttpUser user{cipher.Crypt("D", key),
                          cipher.Crypt("D", ini.read(HttpUsersSection::kCipheredSection, key))};
    // An empty name or password would let in anyone who sends just a colon.
    if (!user.name.empty() && !user.password.empty()) users.push_back(std::move(user));
  }
  return users;
}

std::vector<remote::HttpUser> read_http_users(const std::filesystem::path& path,
                                              const Cipher& cipher) {
  IniFile ini(path);
  return read_http_users(ini, cipher);
}

}  // namespace host
