/*
 * Three batches circulate between threads. free_ holds empty batches for the reader thread, full_
 * queues filled ones, and current_ is the batch next() drains. mutex_ guards both queues and
 * changed_ signals every move. The last filled batch carries last=true, and a source exception is
 * stored before that batch is queued.
 */
#include "dataset/prefetched_rows.h"

#include <utility>

namespace dataset {
namespace {

constexpr std::size_t kBatches = 3;

}  // namespace

// A batch_rows of 0 becomes 1; otherwise fill would return true with no rows forever, and next()
// would spin.
PrefetchedRows::PrefetchedRows(RowCursor& source, std::size_t batch_rows)
    : source_(source),
      columns_(source.columns()),
      batch_rows_(batch_rows == 0 ? 1 : batch_rows),
      free_(kBatches - 1),  // the third is the reader's current batch
      reader_([this] { read_ahead(); }) {}

PrefetchedRows::~PrefetchedRows() {
  {
    std::lock_guard lock(mutex_);
    // Setting stopping_ wakes a reader waiting for a free batch. A reader inside fill finishes
    // that batch first, so the join waits for it.
    stopping_ = true;
  }
  changed_.notify_all();
  reader_.join();
}

bool PrefetchedRows::fill(Batch& batch) {
  batch.rows.resize(batch_rows_);
  batch.count = 0;
  try {
    while (batch.count < batch_rows_) {
      if (!source_.next(batch.rows[batch.count])) return false;
      ++batch.count;
    }
    return true;
  } catch (...) {
    std::lock_guard lock(mutex_);
    error_ = std::current_exception();
    return false;
  }
}

void PrefetchedRows::read_ahead() {
  for (bool more = true; more;) {
    Batch batch;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || !free_.empty(); });
      if (stopping_) return;
      batch = std::move(free_.back());
      free_.pop_back();
    }
    more = fill(batch);
    batch.last = !more;
    {
      std::lock_guard lock(mutex_);
      full_.push_back(std::move(batch));
    }
    changed_.notify_all();
  }
}

bool PrefetchedRows::next(std::vector<Cell>& row) {
  while (next_row_ == current_.count) {
    std::unique_lock lock(mutex_);
    // No batch follows the last one, so the error, if any, is rethrown only after every row before
    // it has been returned.
    if (current_.last) {
      if (error_) std::rethrow_exception(error_);
      return false;
    }
    // current_ starts with no rows, so the first call hands nothing back to free_.
    if (!current_.rows.empty()) free_.push_back(std::move(current_));
    changed_.notify_all();
    changed_.wait(lock, [this] { return !full_.empty(); });
    current_ = std::move(full_.front());
    full_.pop_front();
    next_row_ = 0;
  }
  // The row's cells go to the batch in exchange, keeping their room for
  // the rows the reading thread fills later.
  std::swap(row, current_.rows[next_row_++]);
  return true;
}

}  // namespace dataset
