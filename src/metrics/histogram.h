#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace metrics {

// How long something took, counted into fixed buckets of seconds: enough to
// tell a quick list window (milliseconds) from a large upload (seconds) and a
// call stuck on the database (a minute). Thread-safe, lock-free.
class Histogram {
 public:
  // Upper bounds of the buckets, in seconds; one more bucket (+Inf) takes the rest.
  static constexpr std::array<double, 13> kBounds = {0.005, 0.01, 0.025, 0.05, 0.1,  0.25, 0.5,
                                                     1.0,   2.5,  5.0,   10.0, 30.0, 60.0};

  void observe(std::chrono::nanoseconds elapsed);

  struct Snapshot {
    // Cumulative: cumulative[i] observations took at most kBounds[i] seconds.
    std::array<std::uint64_t, kBounds.size()> cumulative{};
    std::uint64_t count = 0;
    double sum_seconds = 0;

    // Adds the observations of `other` (of the same buckets).
    Snapshot& operator+=(const Snapshot& other);
  };
  // The counts as they stand; an observation made meanwhile may be half in it.
  Snapshot snapshot() const;

 private:
  std::array<std::atomic<std::uint64_t>, kBounds.size() + 1> buckets_{};
  std::atomic<std::uint64_t> sum_nanoseconds_{0};
};

}  // namespace metrics
