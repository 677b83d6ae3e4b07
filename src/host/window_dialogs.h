#pragma once

#include "host/operator_dialogs.h"

namespace host {

class StopSignal;

// The operator's part through FLTK dialogs: a Yes/No question box titled
// "Assistente" and the login dialog "Assistente de Banco de Dados" with the
// items User_Name, Password and Database. UI thread only; a stop request
// answers No / cancel.
class WindowDialogs : public OperatorDialogs {
 public:
  // `stop` is borrowed and must outlive this object.
  explicit WindowDialogs(const StopSignal& stop);

  bool ask_reconnect(const std::string& question) override;
  std::optional<LoginEntry> ask_login(const LoginEntry& current) override;
  void show_error(const std::string& message) override;

 private:
  const StopSignal& stop_;
};

}  // namespace host
