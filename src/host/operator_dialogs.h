#pragma once

#include <optional>
#include <string>

namespace host {

// What the database login dialog shows and returns.
struct LoginEntry {
  std::string user_name;  // item User_Name
  std::string password;   // item Password
  std::string database;   // item Database
};

// The questions the bootstrap asks the operator at the server. Implemented by
// the window's dialogs, by a terminal prompt and by an unattended retry; tests
// script the answers. Called on the thread that runs the bootstrap.
class OperatorDialogs {
 public:
  virtual ~OperatorDialogs() = default;

  // The connection failed: shows `question` (lines separated by "\r") under the
  // title "Assistente" and returns true for Yes (reconnect), false for No.
  virtual bool ask_reconnect(const std::string& question) = 0;

  // The database login dialog ("Assistente de Banco de Dados"), pre-filled with
  // `current`. Returns what the operator entered, or nothing when cancelled.
  virtual std::optional<LoginEntry> ask_login(const LoginEntry& current) = 0;

  // Shows an error that stops the bootstrap (the operator can only acknowledge it).
  virtual void show_error(const std::string& message) = 0;
};

// The question with its "\r" line breaks replaced by `line_break`.
std::string question_text(const std::string& question, const std::string& line_break);

}  // namespace host
