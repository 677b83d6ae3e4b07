#include "dataset/zlib_writer.h"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <array>
#include <stdexcept>
#include <string>

#include "dataset/dataset_error.h"

namespace dataset {
namespace {

// CMF 0x78: deflate with a 32 KiB window.
constexpr unsigned char kDeflate32K = 0x78;
constexpr std::size_t kStoredBlockHeaderSize = 5;

// FLG: the level's class in the two top bits, no preset dictionary, check
// bits making CMF and FLG together a multiple of 31.
unsigned char flags_for(int level_class) {
  const int flags = level_class << 6;
  return static_cast<unsigned char>(flags + 31 - (kDeflate32K * 256 + flags) % 31);
}

}  // namespace

ZlibWriter::ZlibWriter(ByteSink& out, std::size_t header_size, int level, Compressor compressor)
    : deflater_(make_raw_deflater(compressor, level)),
      out_(out),
      header_size_(header_size),
      header_at_(2 + kStoredBlockHeaderSize),
      leading_size_((header_at_ + header_size + 2) / 3 * 3),
      body_adler_(static_cast<std::uint32_t>(adler32(0, nullptr, 0))) {
  if (header_size > 0xFFFF) throw std::invalid_argument("ZlibWriter: cabeçalho grande demais");
  // A stored block, not the last one: BFINAL 0 and BTYPE 00 in the first
  // three bits, padding to the byte, then LEN and its one's complement.
  const auto length = static_cast<std::uint16_t>(header_size);
  const unsigned char block[kStoredBlockHeaderSize] = {
      0x00, static_cast<unsigned char>(length & 0xFF), static_cast<unsigned char>(length >> 8),
      static_cast<unsigned char>(~length & 0xFF),
      static_cast<unsigned char>((~length >> 8) & 0xFF)};
  const unsigned char zlib_header[2] = {kDeflate32K, flags_for(deflater_->level_class())};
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

void ZlibWriter::write(std::string_view body) {
  if (body.empty()) return;
  // ISA-L's vectorised checksum: every byte of the stream passes here, and
  // zlib's own takes several times longer.
  body_adler_ =
      isal_adler32(body_adler_, reinterpret_cast<const unsigned char*>(body.data()), body.size());
  body_size_ += body.size();
  deflater_->deflate(body, false, [this](std::string_view bytes) { emit(bytes); });
}

void ZlibWriter::finish(std::string_view header) {
  if (header.size() != header_size_)
    throw std::invalid_argument("ZlibWriter: cabeçalho de tamanho errado");
  deflater_->deflate({}, true, [this](std::string_view bytes) { emit(bytes); });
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
