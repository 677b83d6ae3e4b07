#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/fault_switch.h"
#include "remote/call_context.h"
#include "support/standin.h"

namespace test_support {

// A session module for tests: its own connection to the stand-in (opened on
// first use, with fault_switch() attached), the log lines kept in order,
// options the test may change.
class FakeCallContext : public remote::CallContext {
 public:
  db::Connection& connection() override {
    if (!connection_) {
      connection_ = std::make_unique<db::Connection>(standin_settings());
      connection_->set_fault_switch(&fault_switch_);
    }
    return *connection_;
  }
  void log(const std::string& text) override { lines_.push_back(text); }
  const remote::ServiceOptions& options() const override { return options_; }

  remote::ServiceOptions& mutable_options() { return options_; }
  const std::vector<std::string>& lines() const { return lines_; }
  void clear_lines() { lines_.clear(); }

  // Counts what the connection sends and fails the operation it is told to.
  db::FaultSwitch& fault_switch() { return fault_switch_; }

 private:
  db::FaultSwitch fault_switch_;  // declared first: it outlives the connection
  std::unique_ptr<db::Connection> connection_;
  std::vector<std::string> lines_;
  remote::ServiceOptions options_;
};

}  // namespace test_support
