/*
 * Implements RawDeflater on ISA-L's igzip, producing a raw deflate stream (IGZIP_DEFLATE) that
 * ZlibWriter wraps. make_isal_deflater checks the level. The constructor sets up the stream with a
 * working buffer sized for that level. Each deflate call feeds one piece of input and drains
 * output through a fixed 32 KiB buffer into emit.
 */
#include "dataset/isal_deflater.h"

#include <isa-l/igzip_lib.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "dataset/dataset_error.h"

namespace dataset {
namespace {

constexpr int kDefaultLevel = -1;
constexpr int kIsalDefaultLevel = 1;
constexpr std::size_t kOutputSize = 32 * 1024;

// The working memory each level asks for, at the library's default size.
std::size_t level_buffer_size(int level) {
  // level_ is declared before level_buffer_, so -1 is already mapped to 1 when this runs. Level 0,
  // and any value the factory would reject, get the level-0 size.
  switch (level) {
    case 1: return ISAL_DEF_LVL1_DEFAULT;
    case 2: return ISAL_DEF_LVL2_DEFAULT;
    case 3: return ISAL_DEF_LVL3_DEFAULT;
    default: return ISAL_DEF_LVL0_DEFAULT;
  }
}

class IsalDeflater : public RawDeflater {
 public:
  explicit IsalDeflater(int level)
      : level_(level == kDefaultLevel ? kIsalDefaultLevel : level),
        stream_(std::make_unique<isal_zstream>()),  // large: holds the window
        level_buffer_(level_buffer_size(level_)),
        output_(std::make_unique<std::array<std::uint8_t, kOutputSize>>()) {
    // Init resets the stream, so the level, buffer and flags must be set after it.
    isal_deflate_init(stream_.get());
    stream_->level = static_cast<std::uint32_t>(level_);
    stream_->level_buf = level_buffer_.empty() ? nullptr : level_buffer_.data();
    stream_->level_buf_size = static_cast<std::uint32_t>(level_buffer_.size());
    stream_->gzip_flag = IGZIP_DEFLATE;
    stream_->flush = NO_FLUSH;
  }

  void deflate(std::string_view input, bool last, const Emit& emit) override {
    isal_zstream& z = *stream_;
    // The library's input field is a non-const pointer, hence the cast.
    z.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(input.data()));
    z.avail_in = static_cast<std::uint32_t>(input.size());
    // On the last piece, end_of_stream makes the library close the stream once all input is
    // consumed.
    z.end_of_stream = last ? 1 : 0;
    do {
      // Every pass refills the same buffer from its start, so emit must consume the bytes before
      // the next pass.
      z.next_out = output_->data();
      z.avail_out = static_cast<std::uint32_t>(output_->size());
      if (isal_deflate(&z) != COMP_OK) throw DatasetError("Falha na compressão ISA-L");
      const std::size_t produced = output_->size() - z.avail_out;
      if (produced > 0) emit({reinterpret_cast<const char*>(output_->data()), produced});
    } while (z.avail_in > 0 || z.avail_out == 0 || (last && z.internal_state.state != ZSTATE_END));
  }

  // Levels 0 and 1 report class 0 (fastest); levels 2 and 3 report class 1 (fast).
  int level_class() const override { return level_ < 2 ? 0 : 1; }

 private:
  int level_;
  std::unique_ptr<isal_zstream> stream_;
  std::vector<std::uint8_t> level_buffer_;
  std::unique_ptr<std::array<std::uint8_t, kOutputSize>> output_;
};

}  // namespace

std::unique_ptr<RawDeflater> make_isal_deflater(int level) {
  // -1 passes through to the constructor's default. Anything else outside the library's minimum
  // and maximum throws before anything is allocated.
  if (level != kDefaultLevel && (level < ISAL_DEF_MIN_LEVEL || level > ISAL_DEF_MAX_LEVEL)) {
    throw std::invalid_argument("ZlibWriter: nível de compressão ISA-L " + std::to_string(level) +
                                " fora de 0 a 3");
  }
  return std::make_unique<IsalDeflater>(level);
}

}  // namespace dataset
