/*
 * Keeps a flag under a mutex with a condition variable. A request notifies every waiter. The waits
 * use a predicate, so spurious wakeups and a request made before the wait are both handled.
 */
#include "host/stop_signal.h"

namespace host {

void StopSignal::request() {
  {
    std::lock_guard lock(mutex_);
    requested_ = true;
  }
  // Notifying after the lock is released lets woken waiters take the mutex at once.
  changed_.notify_all();
}

bool StopSignal::requested() const {
  std::lock_guard lock(mutex_);
  return requested_;
}

void StopSignal::wait() const {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return requested_; });
}

bool StopSignal::wait_for(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return requested_; });
}

}  // namespace host
