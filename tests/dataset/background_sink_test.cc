#include "dataset/background_sink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace dataset_test {
namespace {

using dataset::BackgroundSink;

// Keeps what arrives; fails on the write numbered `fail_at` (from 1) when set.
class RecordingSink : public dataset::ByteSink {
 public:
  explicit RecordingSink(int fail_at = 0) : fail_at_(fail_at) {}
  void write(std::string_view bytes) override {
    if (++writes_ == fail_at_) throw std::runtime_error("compressão falhou");
    received += bytes;
  }
  std::string received;

 private:
  int fail_at_;
  int writes_ = 0;
};

std::string numbered_bytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  return bytes;
}

TEST(BackgroundSink, PassesEveryByteOnInOrderWhateverThePieces) {
  struct Case {
    std::size_t size;
    std::size_t piece;
  };
  for (const auto [size, piece] : {Case{3000, 1}, Case{3000, 3}, Case{300'000, 1000},
                                   Case{300'000, 65'536}, Case{300'000, 300'000}}) {
    const std::string bytes = numbered_bytes(size);
    RecordingSink out;
    {
      BackgroundSink sink(out);
      for (std::size_t at = 0; at < bytes.size(); at += piece)
        sink.write(std::string_view(bytes).substr(at, piece));
      sink.write("");
      sink.finish();
      EXPECT_EQ(out.received.size(), bytes.size())
          << "all passed on when finish() returns, piece " << piece;
    }
    EXPECT_TRUE(out.received == bytes) << "piece " << piece;
  }
}

TEST(BackgroundSink, NothingWrittenFinishesAtOnce) {
  RecordingSink out;
  BackgroundSink sink(out);
  sink.finish();
  EXPECT_TRUE(out.received.empty());
}

// The failure of the stage behind comes back to the writer, by a later
// write() or by finish(), whichever comes first.
TEST(BackgroundSink, TheFailureBehindComesBackToTheWriter) {
  for (int fail_at : {1, 2, 5}) {
    RecordingSink out(fail_at);
    BackgroundSink sink(out);
    EXPECT_THROW(
        {
          for (int i = 0; i < 100; ++i) sink.write("bloco");
          sink.finish();
        },
        std::runtime_error)
        << fail_at;
  }
}

// The writer is never more than kBlocks writes ahead of the stage behind it,
// however slow that stage is: memory stays bounded.
TEST(BackgroundSink, TheWriterWaitsWhenEveryBlockIsTaken) {
  std::atomic<int> written{0};
  int most_ahead = 0;
  class SlowSink : public dataset::ByteSink {
   public:
    SlowSink(std::atomic<int>& written, int& most_ahead)
        : written_(written), most_ahead_(most_ahead) {}
    void write(std::string_view) override {
      for (int i = 0; i < 500; ++i) std::this_thread::yield();  // let the writer run ahead
      most_ahead_ = std::max(most_ahead_, written_.load() - started_);
      ++started_;
    }

   private:
    std::atomic<int>& written_;
    int& most_ahead_;
    int started_ = 0;
  } out(written, most_ahead);
  {
    BackgroundSink sink(out);
    for (int i = 0; i < 40; ++i) {
      sink.write("linha");
      ++written;
    }
    sink.finish();
  }
  EXPECT_LE(most_ahead, static_cast<int>(BackgroundSink::kBlocks));
  EXPECT_GE(most_ahead, 1);
}

// A writer that gives up (an error while encoding rows) destroys the sink
// without finish(): the thread stops and nothing hangs.
TEST(BackgroundSink, DestroyedWithoutFinishStopsItsThread) {
  RecordingSink out;
  {
    BackgroundSink sink(out);
    for (int i = 0; i < 10; ++i) sink.write(numbered_bytes(1000));
  }
  EXPECT_LE(out.received.size(), 10'000u);
  EXPECT_EQ(out.received.size() % 1000, 0u) << "whole blocks only";
}

}  // namespace
}  // namespace dataset_test
