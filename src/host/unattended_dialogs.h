#pragma once

#include <chrono>

#include "host/operator_dialogs.h"

namespace host {

class Log;
class StopSignal;

// The operator's part when nobody is there (no display, no terminal): the
// question goes to the log, the answer is Yes after `retry_interval`, and the
// login dialog returns the credentials it was given. A stop request during the
// wait answers No at once.
class UnattendedDialogs : public OperatorDialogs {
 public:
  // Both are borrowed and must outlive this object.
  UnattendedDialogs(Log& log, const StopSignal& stop, std::chrono::seconds retry_interval);

  bool ask_reconnect(const std::string& question) override;
  std::optional<LoginEntry> ask_login(const LoginEntry& current) override;
  void show_error(const std::string& message) override;

 private:
  Log& log_;
  const StopSignal& stop_;
  std::chrono::seconds retry_interval_;
};

}  // namespace host
