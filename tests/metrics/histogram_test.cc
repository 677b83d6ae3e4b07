#include "metrics/histogram.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

TEST(Histogram, CountsEachObservationInItsBucketAndEveryLargerOne) {
  metrics::Histogram histogram;
  // On a bound counts in that bucket; just above goes to the next.
  for (milliseconds elapsed : {milliseconds(1), milliseconds(5), milliseconds(6), milliseconds(700),
                               milliseconds(61000)}) {
    histogram.observe(elapsed);
  }
  const metrics::Histogram::Snapshot taken = histogram.snapshot();
  EXPECT_EQ(taken.cumulative[0], 2u);   // <= 0.005: 1 ms and 5 ms
  EXPECT_EQ(taken.cumulative[1], 3u);   // <= 0.01: and 6 ms
  EXPECT_EQ(taken.cumulative[6], 3u);   // <= 0.5
  EXPECT_EQ(taken.cumulative[7], 4u);   // <= 1: and 700 ms
  EXPECT_EQ(taken.cumulative[12], 4u);  // <= 60: 61 s is above every bound
  EXPECT_EQ(taken.count, 5u);
  EXPECT_DOUBLE_EQ(taken.sum_seconds, 61.712);
}

TEST(Histogram, EmptyHasNothingInAnyBucket) {
  const metrics::Histogram::Snapshot taken = metrics::Histogram().snapshot();
  for (std::uint64_t count : taken.cumulative) EXPECT_EQ(count, 0u);
  EXPECT_EQ(taken.count, 0u);
  EXPECT_EQ(taken.sum_seconds, 0.0);
}

}  // namespace
