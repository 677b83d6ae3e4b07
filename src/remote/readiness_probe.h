#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <thread>

namespace db {
class ConnectionPool;
}

namespace remote {

// Whether the database answers (db::ping). The check runs on a thread of the
// probe's own, so a caller waits at most the bound even when the database
// hangs; callers that arrive while a check runs share its result, so a hung
// database costs one thread, not one per probe.
//
// Thread-safe. Destroying the probe waits for a check in progress (at most
// the pool's wait for a connection plus the driver's login timeout).
class ReadinessProbe {
 public:
  // `pool` must outlive the probe.
  ReadinessProbe(db::ConnectionPool& pool, std::chrono::milliseconds bound);
  ~ReadinessProbe();
  ReadinessProbe(const ReadinessProbe&) = delete;
  ReadinessProbe& operator=(const ReadinessProbe&) = delete;

  // True when a check started after this call answered within the bound.
  bool ready();

 private:
  void run(std::stop_token stop);

  db::ConnectionPool& pool_;
  const std::chrono::milliseconds bound_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::uint64_t requested_ = 0;  // guarded by mutex_; checks asked for
  std::uint64_t finished_ = 0;   // guarded by mutex_; the last request a finished check served
  bool answered_ = false;        // guarded by mutex_; the outcome of that check
  std::jthread thread_;          // last: starts once the fields above exist
};

}  // namespace remote
