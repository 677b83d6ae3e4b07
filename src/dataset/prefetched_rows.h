#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "dataset/row_cursor.h"

namespace dataset {

// The rows of `source`, read a few batches ahead on a thread of its own, so
// that fetching rows (from the database) and encoding them overlap. At most
// three batches of `batch_rows` rows are held at a time, so memory stays
// bounded whatever the result's size.
//
// What `source` throws is rethrown by next() once the rows before it are
// consumed. REQUIRES: `source` outlives this object and is used by nobody
// else meanwhile (its next() runs on the reading thread). Destroying the
// object early stops the reading and waits for the thread.
class PrefetchedRows : public RowCursor {
 public:
  explicit PrefetchedRows(RowCursor& source, std::size_t batch_rows = 512);
  ~PrefetchedRows() override;
  PrefetchedRows(const PrefetchedRows&) = delete;
  PrefetchedRows& operator=(const PrefetchedRows&) = delete;

  const std::vector<Column>& columns() const override { return columns_; }
  bool next(std::vector<Cell>& row) override;

 private:
  struct Batch {
    std::vector<std::vector<Cell>> rows;
    std::size_t count = 0;
    bool last = false;  // no batch follows
  };

  void read_ahead();
  bool fill(Batch& batch);  // false when the source has no row left or failed

  RowCursor& source_;
  const std::vector<Column> columns_;
  const std::size_t batch_rows_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Batch> free_;   // guarded by mutex_
  std::deque<Batch> full_;    // guarded by mutex_
  std::exception_ptr error_;  // guarded by mutex_; set before the last batch
  bool stopping_ = false;     // guarded by mutex_

  Batch current_;  // the reader's batch
  std::size_t next_row_ = 0;
  std::thread reader_;  // last: starts once everything above exists
};

}  // namespace dataset
