#pragma once

// A zlib stream (RFC 1950) whose first bytes are only known at the end.
//
// The storage stream's header holds the offset of its dictionary, which is
// known after the last row. Rather than keep the whole stream to compress it
// afterwards, the header travels in a stored (uncompressed) deflate block of
// its own at the very start, with zeros in its place; the rest goes through
// deflate as it comes (zlib's or ISA-L's, see Compressor), at the
// compressor's default level unless told otherwise. At the end the real
// header is put into the stored block (see leading_bytes()) and the Adler-32
// checksum is computed over the real bytes. Any zlib reader inflates the
// result.
//
//   78 9C | 00 LEN ~LEN header | deflate(body) | Adler-32 (big-endian)
//
// (9C for zlib's default level; the second byte names the level's class as
// zlib itself writes it: 01 fastest, 5E fast, 9C default, DA smallest.)

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dataset/byte_sink.h"
#include "dataset/compressor.h"
#include "dataset/raw_deflater.h"

namespace dataset {

class ZlibWriter : public ByteSink {
 public:
  // The compressor's default level (zlib's: 6, what the platform writes).
  static constexpr int kDefaultLevel = -1;

  // Writes the zlib header and a placeholder of `header_size` zero bytes
  // (at most 65535) into `out`. `level`: kDefaultLevel, or one of the
  // compressor's levels (zlib: 1 fastest to 9 smallest). Throws
  // std::invalid_argument for any other level.
  ZlibWriter(ByteSink& out, std::size_t header_size, int level = kDefaultLevel,
             Compressor compressor = Compressor::kZlib);
  ~ZlibWriter() override;
  ZlibWriter(const ZlibWriter&) = delete;
  ZlibWriter& operator=(const ZlibWriter&) = delete;

  // Compresses the bytes that follow the header.
  void write(std::string_view body) override;

  // Ends the stream with `header` (header_size bytes) counted in the
  // checksum. REQUIRES: called once, after the last write().
  void finish(std::string_view header);

  // The first bytes of the compressed stream as they should be, the real
  // header in place: a whole number of 3-byte groups that covers the header,
  // for Base64Lines::rewrite_prefix(). Valid after finish().
  const std::string& leading_bytes() const { return leading_; }

 private:
  void emit(std::string_view bytes);

  std::unique_ptr<RawDeflater> deflater_;
  ByteSink& out_;
  std::size_t header_size_;
  std::size_t header_at_;     // offset of the header inside the compressed stream
  std::size_t leading_size_;  // bytes of the prefix kept in leading_
  std::string leading_;
  std::uint64_t emitted_ = 0;
  std::uint32_t body_adler_;
  std::uint64_t body_size_ = 0;
};

}  // namespace dataset
