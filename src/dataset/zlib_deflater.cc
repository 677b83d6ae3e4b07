/*
 * Compresses a stream into raw deflate through zlib. Each deflate() call consumes its input and
 * passes compressed bytes to the caller's callback through a fixed 32 KiB output buffer. The last
 * call, with `last` set, finishes the stream.
 */
#include "dataset/zlib_deflater.h"

#include <zlib.h>

#include <array>
#include <stdexcept>
#include <string>

#include "dataset/dataset_error.h"

namespace dataset {
namespace {

// This value is mapped to zlib's default level 6 so that level_class can rank it.
constexpr int kDefaultLevel = -1;
constexpr int kZlibDefaultLevel = 6;
// No zlib header or Adler-32 is produced, so the caller has to write the wrapper itself.
constexpr int kRawWindowBits = -15;  // negative: deflate without zlib's own wrapper
constexpr int kMemoryLevel = 8;
constexpr std::size_t kOutputSize = 32 * 1024;

class ZlibDeflater : public RawDeflater {
 public:
  explicit ZlibDeflater(int level) : level_(level == kDefaultLevel ? kZlibDefaultLevel : level) {
    if (deflateInit2(&z_, level_, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
      throw DatasetError("Falha ao iniciar a compressão zlib");
    }
  }
  ~ZlibDeflater() override { deflateEnd(&z_); }
  ZlibDeflater(const ZlibDeflater&) = delete;
  ZlibDeflater& operator=(const ZlibDeflater&) = delete;

  void deflate(std::string_view input, bool last, const Emit& emit) override {
    z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z_.avail_in = static_cast<uInt>(input.size());
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    int result;
    // The loop continues while the output buffer came back full, since more output may be pending.
    // When finishing, it continues until zlib reports the stream's end.
    do {
      z_.next_out = output_.data();
      z_.avail_out = static_cast<uInt>(output_.size());
      result = ::deflate(&z_, flush);
      if (result == Z_STREAM_ERROR) throw DatasetError("Falha na compressão zlib");
      const std::size_t produced = output_.size() - z_.avail_out;
      if (produced > 0) emit({reinterpret_cast<const char*>(output_.data()), produced});
    } while (z_.avail_out == 0 || (last && result != Z_STREAM_END));
  }

  // As zlib itself names its levels in the header.
  int level_class() const override { return level_ < 2 ? 0 : level_ < 6 ? 1 : level_ == 6 ? 2 : 3; }

 private:
  // The resolved level. level_class maps 1 to 0, 2–5 to 1, 6 to 2 and 7–9 to 3.
  int level_;
  z_stream z_{};
  std::array<unsigned char, kOutputSize> output_{};
};

}  // namespace

std::unique_ptr<RawDeflater> make_zlib_deflater(int level) {
  // Only -1 and 1..9 are accepted. Anything else throws before a zlib stream is created.
  if (level != kDefaultLevel && (level < 1 || level > 9)) {
    throw std::invalid_argument("ZlibWriter: nível de compressão " + std::to_string(level) +
                                " fora de 1 a 9");
  }
  return std::make_unique<ZlibDeflater>(level);
}

}  // namespace dataset
