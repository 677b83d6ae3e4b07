/*
 * Asks the operator on the terminal. read_line reads standard input one byte at a time, polling
 * every 200 ms so a stop request can end the wait. When the answer is secret, an EchoOff guard
 * switches echo off. ask_item adds the label and the keep-current rule, and ask_login chains three
 * items, cancelling as soon as any one is cancelled.
 */
#include "host/terminal_dialogs.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <iostream>

#include "host/stop_signal.h"

namespace host {
namespace {

// Switches terminal echo off for its lifetime.
class EchoOff {
 public:
  // If stdin's attributes cannot be read, as when it is not a terminal, nothing is changed and the
  // destructor restores nothing.
  EchoOff() : active_(tcgetattr(STDIN_FILENO, &saved_) == 0) {
    if (!active_) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  ~EchoOff() {
    if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  termios saved_{};
  bool active_;
};

}  // namespace

TerminalDialogs::TerminalDialogs(const StopSignal& stop) : stop_(stop) {}

std::optional<std::string> TerminalDialogs::read_line(bool echo) {
  std::optional<EchoOff> quiet;
  // The guard lives in the optional until read_line returns, so echo comes back on every exit
  // path.
  if (!echo) quiet.emplace();
  std::string line;
  while (true) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready = poll(&input, 1, 200);
    // The stop check comes before the poll result is looked at, so a stop wins even when input is
    // waiting.
    if (stop_.requested()) return std::nullopt;
    // A timeout or a poll error just loops, and the next round checks the stop flag again.
    if (ready <= 0) continue;
    char c = 0;
    // End of input or a read error ends the dialog as cancelled.
    if (::read(STDIN_FILENO, &c, 1) != 1) return std::nullopt;
    if (c == '\n') break;
    line += c;
  }
  // With echo off, the Enter key printed no newline, so one is written here.
  if (!echo) std::cout << std::endl;
  return line;
}

bool TerminalDialogs::ask_reconnect(const std::string& question) {
  std::cout << "\n== Assistente ==\n" << question_text(question, "\n") << " [s/n] " << std::flush;
  std::optional<std::string> answer = read_line(true);
  // Only an answer starting with s or S counts as Yes. An empty line, a stop or end of input all
  // count as No.
  return answer && !answer->empty() && (answer->front() == 's' || answer->front() == 'S');
}

std::optional<std::string> TerminalDialogs::ask_item(const std::string& label,
                                                     const std::string& current, bool secret) {
  std::cout << label;
  if (!secret && !current.empty()) std::cout << " [" << current << "]";
  if (secret && !current.empty()) std::cout << " [Enter mantém a atual]";
  std::cout << ": " << std::flush;
  std::optional<std::string> answer = read_line(!secret);
  if (!answer) return std::nullopt;
  // An empty answer keeps the current value; for example, Enter at "Database [orcl]" returns
  // "orcl".
  return answer->empty() ? current : *answer;
}

std::optional<LoginEntry> TerminalDialogs::ask_login(const LoginEntry& current) {
  std::cout << "\n== Assistente de Banco de Dados ==\n";
  auto user = ask_item("User_Name", current.user_name, false);
  if (!user) return std::nullopt;
  auto password = ask_item("Password", current.password, true);
  if (!password) return std::nullopt;
  auto database = ask_item("Database", current.database, false);
  if (!database) return std::nullopt;
  return LoginEntry{*user, *password, *database};
}

void TerminalDialogs::show_error(const std::string& message) {
  std::cout << "\n== Erro ==\n" << message << std::endl;
}

}  // namespace host
