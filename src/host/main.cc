// Program start: connects to the ERP database and waits for SIGINT/SIGTERM.

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "db/connection.h"
#include "db/database_error.h"

namespace {

std::string environment_or(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

}  // namespace

int main() {
  db::ConnectionSettings settings;
  settings.driver = environment_or("VORNSYNC_ODBC_DRIVER", settings.driver.c_str());
  settings.database = environment_or("VORNSYNC_DATABASE", "");
  settings.user = environment_or("VORNSYNC_USER", "");
  settings.password = environment_or("VORNSYNC_PASSWORD", "");

  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  try {
    db::Connection connection(settings);
    std::cout << "Conexão realizada com sucesso" << std::endl;
  } catch (const db::DatabaseError& error) {
    std::cerr << "Erro ao conectar: " << error.what() << std::endl;
    return 1;
  }
  int signal = 0;
  sigwait(&stop_signals, &signal);
  return 0;
}
