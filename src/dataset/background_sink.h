#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "dataset/byte_sink.h"

namespace dataset {

// Passes the bytes written to it on to `out` on a thread of its own, so that
// the slow stage after it (compression) runs while the stages before it go
// on reading and encoding rows. At most kBlocks writes are held at a time:
// write() waits for the thread when they are all taken, so memory stays
// bounded whatever the stream's size.
//
// A failure of `out` is rethrown by the next write() or by finish(). REQUIRES:
// `out` outlives this object and nobody else uses it until finish() returns.
// Destroying the object without finish() (an error on the writing side)
// drops what was not passed on yet and waits for the thread.
class BackgroundSink : public ByteSink {
 public:
  static constexpr std::size_t kBlocks = 3;

  explicit BackgroundSink(ByteSink& out);
  BackgroundSink(const BackgroundSink&) = delete;
  BackgroundSink& operator=(const BackgroundSink&) = delete;

  // Copies `bytes` into a free block for the thread.
  void write(std::string_view bytes) override;

  // Waits until every byte written has been passed on to `out`. After it
  // returns, `out` may be used again from the calling thread.
  void finish();

 private:
  void pass_on(std::stop_token stop);
  void rethrow_failure() const;  // REQUIRES: mutex_ held

  ByteSink& out_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::vector<std::string> free_;  // guarded by mutex_
  std::deque<std::string> full_;   // guarded by mutex_; in the order written
  bool passing_on_ = false;        // guarded by mutex_: the thread holds a block
  std::exception_ptr failure_;     // guarded by mutex_
  std::jthread thread_;            // last: starts once everything above exists, stops first
};

}  // namespace dataset
