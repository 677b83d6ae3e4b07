#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "remote/log_sink.h"

namespace remote_test {

// A log sink that keeps every line, safe to write from the server's threads.
class RecordingLog {
 public:
  remote::LogSink sink() {
    return [this](const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    };
  }
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::size_t count(const std::string& line) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace remote_test
