#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "host/log.h"

namespace host_test {

// A log screen that keeps every line it is shown, oldest first.
class RecordingScreen : public host::LogScreen {
 public:
  void show(const std::string& line) override {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  }
  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace host_test
