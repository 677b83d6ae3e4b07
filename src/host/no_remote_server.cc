/*
 * Controls the remote server only by logging. start records the configured port and marks it
 * running, and stop writes a log entry only after a start.
 */
#include "host/no_remote_server.h"

#include <string>

namespace host {

void NoRemoteServer::start(int http_port) {
  running_ = true;
  log_.P_Gera_Log("Servidor de métodos remotos não incluído; porta HTTP configurada: " +
                  std::to_string(http_port));
}

void NoRemoteServer::stop() {
  if (!running_) return;
  running_ = false;
  log_.P_Gera_Log("Servidor de métodos remotos parado");
}

}  // namespace host
