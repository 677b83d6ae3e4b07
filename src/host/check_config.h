#pragma once

#include <iosfwd>

#include "host/bootstrap.h"
#include "remote/tls_context.h"

namespace host {

class Cipher;

// Exit statuses of --check-config (2 stays the bad command line's).
enum class ConfigCheckStatus : int {
  kPassed = 0,
  kSettingsFailed = 1,  // the file is missing or unreadable, does not decipher,
                        // has no credentials or a bad port; a TLS file does
                        // not load; --basic-auth without users
  kDatabaseFailed = 3,  // the database refused the connection
};

// The listener's own settings that a start refuses to run without.
struct ListenerChecks {
  remote::TlsOptions tls;             // both files empty: plain HTTP
  bool basic_authentication = false;  // --basic-auth: the file must name users
};

// `--check-config`: reads the settings file the way a start reads it,
// deciphers the credentials and connects to the database once, then ends.
//
// The file is never changed: a start enciphers a plain [CONEXAO] section and
// writes a missing port, so the check does both on a private copy and says
// that the next start will. What it found goes to `out`, one fact per line; a
// failure goes to `err`. The password is never printed: it is masked even
// inside the database's message. `connect` opens a connection or throws; by
// default a real ODBC connection. What `listener` turns on is checked as a
// start checks it (the TLS files load, Basic has users) before connecting.
ConfigCheckStatus check_config(const BootstrapOptions& options, const Cipher& cipher,
                               std::ostream& out, std::ostream& err,
                               const Bootstrap::ConnectionFactory& connect = {},
                               const ListenerChecks& listener = {});

}  // namespace host
