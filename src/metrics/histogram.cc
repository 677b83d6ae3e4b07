/*
 * Counts durations into the kBounds buckets with atomic increments and keeps a running sum in
 * nanoseconds. snapshot turns the per-bucket counts into cumulative ones plus a total.
 */
#include "metrics/histogram.h"

#include <algorithm>

namespace metrics {

void Histogram::observe(std::chrono::nanoseconds elapsed) {
  const double seconds = std::chrono::duration<double>(elapsed).count();
  // lower_bound picks the first bound not below the time, so each bound is inclusive. For example,
  // 0.01 s lands in bucket 1, 0.011 s in bucket 2, and anything above 60 s in the extra bucket 13.
  const auto bucket = std::lower_bound(kBounds.begin(), kBounds.end(), seconds) - kBounds.begin();
  buckets_[static_cast<std::size_t>(bucket)].fetch_add(1, std::memory_order_relaxed);
  // A negative duration falls into the first bucket but adds nothing to the sum.
  const auto nanoseconds = static_cast<std::uint64_t>(std::max<std::int64_t>(elapsed.count(), 0));
  sum_nanoseconds_.fetch_add(nanoseconds, std::memory_order_relaxed);
}

Histogram::Snapshot Histogram::snapshot() const {
  Snapshot taken;
  std::uint64_t running = 0;
  for (std::size_t i = 0; i < kBounds.size(); ++i) {
    running += buckets_[i].load(std::memory_order_relaxed);
    taken.cumulative[i] = running;
  }
  // The +Inf bucket has no bound of its own, so it only enters the total count.
  taken.count = running + buckets_[kBounds.size()].load(std::memory_order_relaxed);
  taken.sum_seconds = static_cast<double>(sum_nanoseconds_.load(std::memory_order_relaxed)) / 1e9;
  return taken;
}

Histogram::Snapshot& Histogram::Snapshot::operator+=(const Snapshot& other) {
  // Adding element by element keeps the result cumulative, because both snapshots share kBounds.
  for (std::size_t i = 0; i < cumulative.size(); ++i) cumulative[i] += other.cumulative[i];
  count += other.count;
  sum_seconds += other.sum_seconds;
  return *this;
}

}  // namespace metrics
