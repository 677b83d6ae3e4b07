/*
 * Checks that PrefetchedRows, wrapped around a RowCursor, passes on every row of its source in
 * order, whatever the batch size, and then keeps reporting the end. A counting source supplies the
 * rows: it numbers them from 1, can throw after a set count and can run without end. The tests
 * also check three more things. A failure in the source reaches the caller only after the rows
 * read before it. Destroying the wrapper early stops an endless source within a few batches. A
 * container written through the wrapper holds every row.
 */
#include "dataset/prefetched_rows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "dataset/container_writer.h"
#include "dataset_reader.h"
#include "memory_rows.h"

namespace dataset_test {
namespace {

// Rows numbered from 1, generated on demand; fails after `fail_after` rows
// when that is set, and never ends when `rows` is negative.
class CountingRows : public dataset::RowCursor {
 public:
  // A fail_after of -1 never equals produced_, which starts at 0 and only grows, so by default the
  // source never throws.
  CountingRows(long rows, long fail_after = -1) : rows_(rows), fail_after_(fail_after) {}
  const std::vector<dataset::Column>& columns() const override { return columns_; }
  bool next(std::vector<dataset::Cell>& row) override {
    // The failure check comes before the end check, so with fail_after 10 the eleventh call throws
    // even though rows remain.
    if (produced_ == fail_after_) throw std::runtime_error("ligação perdida");
    if (rows_ >= 0 && produced_ == rows_) return false;
    row.resize(2);
    // Pre-increment makes the first row 1 and keeps produced_ equal to the number of rows handed
    // out so far.
    row[0] = integer_cell(++produced_);
    row[1] = text_cell("linha " + std::to_string(produced_.load()));
    return true;
  }
  long produced() const { return produced_; }

 private:
  long rows_;
  long fail_after_;
  // Atomic because the reading thread increments it while the test thread reads produced().
  std::atomic<long> produced_{0};
  std::vector<dataset::Column> columns_ = {column("NR", dataset::DataType::kInt64),
                                           column("TEXTO", dataset::DataType::kWideString, 20)};
};

TEST(PrefetchedRows, EveryRowArrivesInOrderWhateverTheBatchSize) {
  struct Case {
    long rows;
    std::size_t batch;
  };
  // The cases cover an empty source, fewer rows than a batch, exactly one batch and one row past a
  // batch. They also cover many rows over an odd batch size (1000 = 142 batches of 7 plus 6) and
  // batches of a single row.
  for (const Case& c :
       {Case{0, 4}, Case{1, 4}, Case{4, 4}, Case{5, 4}, Case{1000, 7}, Case{3, 1}}) {
    CountingRows source(c.rows);
    dataset::PrefetchedRows ahead(source, c.batch);
    EXPECT_EQ(ahead.columns().size(), 2u);
    std::vector<dataset::Cell> row;
    long seen = 0;
    while (ahead.next(row)) {
      ++seen;
      ASSERT_EQ(row.at(0).integer, seen) << c.rows << "/" << c.batch;
      ASSERT_EQ(row.at(1).text, "linha " + std::to_string(seen));
    }
    EXPECT_EQ(seen, c.rows) << c.batch;
    EXPECT_FALSE(ahead.next(row)) << "stays at the end";
  }
}

TEST(PrefetchedRows, TheSourcesFailureComesAfterTheRowsBeforeIt) {
  CountingRows source(100, 10);
  dataset::PrefetchedRows ahead(source, 4);
  std::vector<dataset::Cell> row;
  for (long i = 1; i <= 10; ++i) {
    ASSERT_TRUE(ahead.next(row));
    EXPECT_EQ(row.at(0).integer, i);
  }
  EXPECT_THROW(ahead.next(row), std::runtime_error);
}

// A reader that gives up (an encoding error) stops the reading thread, which
// holds no more than a few batches meanwhile.
TEST(PrefetchedRows, StoppingEarlyEndsTheReadingOfAnEndlessSource) {
  CountingRows source(-1);
  {
    dataset::PrefetchedRows ahead(source, 8);
    std::vector<dataset::Cell> row;
    ASSERT_TRUE(ahead.next(row));
  }
  // Destroying ahead after one row must stop the endless source; at most 25 rows, three batches of
  // 8 plus one, may have been produced by then.
  EXPECT_LE(source.produced(), 3 * 8 + 1);
}

TEST(PrefetchedRows, AContainerWrittenFromPrefetchedRowsHoldsThemAll) {
  CountingRows source(2500);
  dataset::PrefetchedRows ahead(source, 64);
  // 2500 rows in batches of 64 end with a short batch of 4 (39 × 64 = 2496), so the last row
  // checks that the final partial batch arrives.
  const ReadTable table = read_container(dataset::container_text(ahead)).storage.table;
  ASSERT_EQ(table.rows.size(), 2500u);
  EXPECT_EQ(table.rows.back()[1], "linha 2500");
}

}  // namespace
}  // namespace dataset_test
