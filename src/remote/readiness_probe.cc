/*
 * Runs database pings on demand on one background thread. Callers wait for the outcome only up to
 * the bound.
 */
#include "remote/readiness_probe.h"

#include "db/ping.h"

namespace remote {

ReadinessProbe::ReadinessProbe(db::ConnectionPool& pool, std::chrono::milliseconds bound)
    : pool_(pool), bound_(bound), thread_([this](std::stop_token stop) { run(stop); }) {}

ReadinessProbe::~ReadinessProbe() {
  thread_.request_stop();
  thread_.join();
}

bool ReadinessProbe::ready() {
  std::unique_lock lock(mutex_);
  // Each call takes a new ticket and is satisfied only by a check that starts after it. run()
  // records as finished_ the requested_ it read before pinging, so tickets 3 and 4 can share one
  // check that read 4.
  const std::uint64_t ticket = ++requested_;
  changed_.notify_all();
  const bool finished = changed_.wait_for(lock, bound_, [&] { return finished_ >= ticket; });
  // A timeout gives false even when an earlier check succeeded.
  return finished && answered_;
}

void ReadinessProbe::run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // The wait returns false once a stop is requested, which ends the loop.
  while (changed_.wait(lock, stop, [&] { return requested_ > finished_; })) {
    const std::uint64_t serving = requested_;
    // The lock is released during the ping, so callers can take tickets and time out while it
    // hangs.
    lock.unlock();
    const bool answered = db::ping(pool_);
    lock.lock();
    finished_ = serving;
    answered_ = answered;
    changed_.notify_all();
  }
}

}  // namespace remote
