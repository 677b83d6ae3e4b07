#pragma once

#include <functional>
#include <thread>

namespace host {

// Blocks SIGINT and SIGTERM for the calling thread and every thread created
// after it. Call first thing in main, before any other thread starts.
void block_stop_signals();

// A thread that waits for SIGINT or SIGTERM (blocked by block_stop_signals)
// and calls `on_signal` on that thread for each one. Destroying the watcher
// ends the thread.
class SignalWatcher {
 public:
  explicit SignalWatcher(std::function<void()> on_signal);
  ~SignalWatcher();
  SignalWatcher(const SignalWatcher&) = delete;
  SignalWatcher& operator=(const SignalWatcher&) = delete;

 private:
  std::function<void()> on_signal_;
  std::thread thread_;
};

}  // namespace host
