#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/operator_dialogs.h"
#include "host/remote_server_control.h"

namespace host_test {

// An operator whose answers the test writes down in advance; it records what
// it was asked. Running out of answers fails the test by throwing.
class ScriptedDialogs : public host::OperatorDialogs {
 public:
  void answer_reconnect(bool yes) { reconnect_answers_.push_back(yes); }
  void answer_login(std::optional<host::LoginEntry> entry) { login_answers_.push_back(entry); }

  bool ask_reconnect(const std::string& question) override {
    questions.push_back(question);
    if (reconnect_answers_.empty()) throw std::logic_error("unexpected question: " + question);
    bool yes = reconnect_answers_.front();
    reconnect_answers_.pop_front();
    return yes;
  }
  std::optional<host::LoginEntry> ask_login(const host::LoginEntry& current) override {
    login_prefills.push_back(current);
    if (login_answers_.empty()) throw std::logic_error("unexpected login dialog");
    auto entry = login_answers_.front();
    login_answers_.pop_front();
    return entry;
  }
  void show_error(const std::string& message) override { errors.push_back(message); }

  std::vector<std::string> questions;
  std::vector<host::LoginEntry> login_prefills;
  std::vector<std::string> errors;

 private:
  std::deque<bool> reconnect_answers_;
  std::deque<std::optional<host::LoginEntry>> login_answers_;
};

// Records the ports the bootstrap starts the server on.
class RecordingServer : public host::RemoteServerControl {
 public:
  void start(int http_port) override {
    if (fail_start) throw std::runtime_error("Porta em uso");
    if (failing_starts > 0) {
      --failing_starts;
      throw std::runtime_error("Porta em uso");
    }
    started_ports.push_back(http_port);
    running = true;
  }
  void stop() override { running = false; }

  bool fail_start = false;
  int failing_starts = 0;  // how many of the next starts fail, as a port still held would
  bool running = false;
  std::vector<int> started_ports;
};

}  // namespace host_test
