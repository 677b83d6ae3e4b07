/*
 * Hands blocks between two threads: write() fills a spare string from free_ outside the lock and
 * queues it on full_, and pass_on() writes the front of full_ to out_ and returns the string to
 * free_. Both sides wait on changed_, and a failure of out_ ends the thread and is rethrown by
 * later calls.
 */
#include "dataset/background_sink.h"

#include <utility>

namespace dataset {

BackgroundSink::BackgroundSink(ByteSink& out)
    : out_(out),
      free_(kBlocks),
      thread_([this](std::stop_token stop) { pass_on(std::move(stop)); }) {}

void BackgroundSink::rethrow_failure() const {
  if (failure_) std::rethrow_exception(failure_);
}

void BackgroundSink::write(std::string_view bytes) {
  if (bytes.empty()) return;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !free_.empty() || failure_; });
  rethrow_failure();
  std::string block = std::move(free_.back());
  free_.pop_back();
  lock.unlock();
  block.assign(bytes);  // the block keeps its room from one write to the next
  lock.lock();
  full_.push_back(std::move(block));
  changed_.notify_all();
}

void BackgroundSink::finish() {
  std::unique_lock lock(mutex_);
  // passing_on_ is needed because full_ is already empty while the last block is still being
  // written to out_.
  changed_.wait(lock, [this] { return (full_.empty() && !passing_on_) || failure_; });
  rethrow_failure();
}

void BackgroundSink::pass_on(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // The stop token wakes this wait when the jthread is destroyed, and a stop returns even with
    // blocks still queued.
    changed_.wait(lock, stop, [this] { return !full_.empty(); });
    if (stop.stop_requested()) return;
    std::string block = std::move(full_.front());
    full_.pop_front();
    passing_on_ = true;
    lock.unlock();
    std::exception_ptr failure;
    try {
      out_.write(block);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    passing_on_ = false;
    free_.push_back(std::move(block));
    failure_ = failure;
    changed_.notify_all();
    if (failure) return;
  }
}

}  // namespace dataset
