#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace host {

// A one-way flag that says the server must stop (SIGINT, SIGTERM, the window
// closing). Waiters wake as soon as it is raised. Thread-safe.
class StopSignal {
 public:
  void request();
  bool requested() const;
  // Blocks until requested.
  void wait() const;
  // Blocks until requested or `timeout` passes; true when requested.
  bool wait_for(std::chrono::milliseconds timeout) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool requested_ = false;
};

}  // namespace host
