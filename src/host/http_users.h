#pragma once

#include <filesystem>
#include <vector>

#include "remote/access_options.h"

namespace host {

class Cipher;
class IniFile;

// The users of the HTTP Basic authentication, kept in the settings file like
// the database credentials: the operator writes them in plain text, one
// "name=password" per line under [USUARIOS_HTTP]; the next start enciphers
// name and password into [USUARIOS_HTTP_CIFRADO] and erases the plain section.
// A name written again replaces its password; a user without a password is
// left out. The enciphered section's own
// name stays plain, so the search for the database credentials (which
// deciphers section names) never takes a user named like one of them.
struct HttpUsersSection {
  static constexpr const char* kPlainSection = "USUARIOS_HTTP";
  static constexpr const char* kCipheredSection = "USUARIOS_HTTP_CIFRADO";
};

// Enciphers any plain users, then returns every user deciphered. Throws
// IniWriteError when the file cannot be written and CipherFormatError when an
// enciphered entry does not decipher.
std::vector<remote::HttpUser> read_http_users(IniFile& ini, const Cipher& cipher);

// The same for the settings file at `path`. Throws IniReadError when it cannot
// be read.
std::vector<remote::HttpUser> read_http_users(const std::filesystem::path& path,
                                              const Cipher& cipher);

}  // namespace host
