/*
 * Answers the operator's part with nobody there. Questions and errors go to the log. The reconnect
 * answer comes from waiting on the stop signal for the retry interval.
 */
#include "host/unattended_dialogs.h"

#include "host/log.h"
#include "host/stop_signal.h"

namespace host {

UnattendedDialogs::UnattendedDialogs(Log& log, const StopSignal& stop,
                                     std::chrono::seconds retry_interval)
    : log_(log), stop_(stop), retry_interval_(retry_interval) {}

bool UnattendedDialogs::ask_reconnect(const std::string& question) {
  log_.P_Gera_Log("Assistente: " + question_text(question, " | "));
  log_.P_Gera_Log("Nova tentativa em " + std::to_string(retry_interval_.count()) + " segundos");
  // wait_for returns true when a stop is requested. So the answer is Yes only when the whole
  // interval passes without a stop.
  return !stop_.wait_for(retry_interval_);
}

std::optional<LoginEntry> UnattendedDialogs::ask_login(const LoginEntry& current) {
  return current;
}

void UnattendedDialogs::show_error(const std::string& message) {
  log_.P_Gera_Log("Erro: " + message);
}

}  // namespace host
