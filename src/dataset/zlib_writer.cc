#include "dataset/zlib_writer.h"

#include <zlib.h>

#include <array>
#include <stdexcept>
#include <string>

#include "dataset/dataset_error.h"

namespace dataset {
namespace {

// CMF 0x78: deflate with a 32 KiB window.
constexpr unsigned char kDeflate32K = 0x78;
constexpr int kRawDeflateWindowBits = -15;  // negative: deflate without zlib's own wrapper
constexpr int kMemoryLevel = 8;
constexpr std::size_t kStoredBlockHeaderSize = 5;
constexpr std::size_t kChunkSize = 32 * 1024;
constexpr int kZlibDefaultLevel = 6;

// FLG: the level's class in the two top bits (as zlib writes them), no preset
// dictionary, check bits making CMF and FLG together a multiple of 31.
unsigned char flags_for(int level) {
  const int effective = level == ZlibWriter::kDefaultLevel ? kZlibDefaultLevel : level;
  const int level_class = effective < 2 ? 0 : effective < 6 ? 1 : effective == 6 ? 2 : 3;
  const int flags = level_class << 6;
  return static_cast<unsigned char>(flags + 31 - (kDeflate32K * 256 + flags) % 31);
}

}  // namespace

struct ZlibWriter::Stream {
  z_stream z{};
  std::array<unsigned char, kChunkSize> output{};
  ~Stream() { deflateEnd(&z); }
};

ZlibWriter::ZlibWriter(ByteSink& out, std::size_t header_size, int level)
    : stream_(std::make_unique<Stream>()),
      out_(out),
      header_size_(header_size),
      header_at_(2 + kStoredBlockHeaderSize),
      leading_size_((header_at_ + header_size + 2) / 3 * 3),
      body_adler_(static_cast<std::uint32_t>(adler32(0, nullptr, 0))) {
  if (header_size > 0xFFFF) throw std::invalid_argument("ZlibWriter: cabeçalho grande demais");
  if (level != kDefaultLevel && (level < 1 || level > 9)) {
    throw std::invalid_argument("ZlibWriter: nível de compressão " + std::to_string(level) +
                                " fora de 1 a 9");
  }
  if (deflateInit2(&stream_->z, level == kDefaultLevel ? Z_DEFAULT_COMPRESSION : level, Z_DEFLATED,
                   kRawDeflateWindowBits,
                   kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw DatasetError("Falha ao iniciar a compressão zlib");
  }
  // A stored block, not the last one: BFINAL 0 and BTYPE 00 in the first
  // three bits, padding to the byte, then LEN and its one's complement.
  const auto length = static_cast<std::uint16_t>(header_size);
  const unsigned char block[kStoredBlockHeaderSize] = {
      0x00, static_cast<unsigned char>(length & 0xFF), static_cast<unsigned char>(length >> 8),
      static_cast<unsigned char>(~length & 0xFF),
      static_cast<unsigned char>((~length >> 8) & 0xFF)};
  const unsigned char zlib_header[2] = {kDeflate32K, flags_for(level)};
  emit({reinterpret_cast<const char*>(zlib_header), sizeof zlib_header});
  emit({reinterpret_cast<const char*>(block), sizeof block});
  emit(std::string(header_size, '\0'));
}

ZlibWriter::~ZlibWriter() = default;

void ZlibWriter::emit(std::string_view bytes) {
  if (leading_.size() < leading_size_) {
    leading_.append(bytes.substr(0, leading_size_ - leading_.size()));
  }
  out_.write(bytes);
  emitted_ += bytes.size();
}

void ZlibWriter::deflate_into_out(int flush) {
  z_stream& z = stream_->z;
  int result;
  do {
    z.next_out = stream_->output.data();
    z.avail_out = static_cast<uInt>(stream_->output.size());
    result = deflate(&z, flush);
    if (result == Z_STREAM_ERROR) throw DatasetError("Falha na compressão zlib");
    std::size_t produced = stream_->output.size() - z.avail_out;
    if (produced > 0) emit({reinterpret_cast<const char*>(stream_->output.data()), produced});
  } while (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
}

void ZlibWriter::write(std::string_view body) {
  if (body.empty()) return;
  body_adler_ = static_cast<std::uint32_t>(adler32(
      body_adler_, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
  body_size_ += body.size();
  z_stream& z = stream_->z;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  z.avail_in = static_cast<uInt>(body.size());
  deflate_into_out(Z_NO_FLUSH);
}

void ZlibWriter::finish(std::string_view header) {
  if (header.size() != header_size_)
    throw std::invalid_argument("ZlibWriter: cabeçalho de tamanho errado");
  stream_->z.next_in = nullptr;
  stream_->z.avail_in = 0;
  deflate_into_out(Z_FINISH);
  uLong header_adler =
      adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(header.data()),
              static_cast<uInt>(header.size()));
  auto adler = static_cast<std::uint32_t>(
      adler32_combine(header_adler, body_adler_, static_cast<z_off_t>(body_size_)));
  const unsigned char trailer[4] = {
      static_cast<unsigned char>(adler >> 24), static_cast<unsigned char>(adler >> 16),
      static_cast<unsigned char>(adler >> 8), static_cast<unsigned char>(adler)};
  emit({reinterpret_cast<const char*>(trailer), sizeof trailer});
  leading_.replace(header_at_, header.size(), header);
}

}  // namespace dataset
