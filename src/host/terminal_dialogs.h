#pragma once

#include "host/operator_dialogs.h"

namespace host {

class StopSignal;

// The operator's part on a terminal: the question and the login items are
// asked on standard output and read from standard input (the password without
// echo; an empty answer keeps the pre-filled value). A stop request while
// waiting for an answer counts as No / cancel. Use only when standard input is
// a terminal.
class TerminalDialogs : public OperatorDialogs {
 public:
  // `stop` is borrowed and must outlive this object.
  explicit TerminalDialogs(const StopSignal& stop);

  bool ask_reconnect(const std::string& question) override;
  std::optional<LoginEntry> ask_login(const LoginEntry& current) override;
  void show_error(const std::string& message) override;

 private:
  // One line of input, or nothing when stopped or at end of input.
  std::optional<std::string> read_line(bool echo);
  std::optional<std::string> ask_item(const std::string& label, const std::string& current,
                                      bool secret);

  const StopSignal& stop_;
};

}  // namespace host
