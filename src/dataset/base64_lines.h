#pragma once

// Base64 (RFC 4648 alphabet, "=" padding) appended to a text as the bytes
// arrive, with a line break after every 76 characters and none at the end,
// as the devices' platform writes it. The encoder keeps only the bytes of an
// unfinished group and a small buffer of characters, so its output is the only
// copy of the encoded bytes.
//
// The first bytes of a stream may be corrected after the fact with
// rewrite_prefix(): the dataset's header is only known at the end.

#include <array>
#include <cstddef>
#include <string_view>

#include "dataset/byte_sink.h"
#include "dataset/text_output.h"

namespace dataset {

enum class LineBreakForm {
  kRaw,          // CR LF as two characters
  kJsonEscaped,  // the text sits inside a JSON string: "\r\n" as four characters
};

class Base64Lines : public ByteSink {
 public:
  static constexpr std::size_t kLineLength = 76;
  static constexpr std::size_t kGroupCharacters = 4;  // for 3 bytes

  // Appends to `out`, from its current end.
  Base64Lines(TextOutput& out, LineBreakForm breaks);

  void write(std::string_view bytes) override;

  // Encodes the last unfinished group with padding and hands everything to
  // the output. Call once, at the end.
  void finish();

  // Encodes `bytes` again over the start of the text. REQUIRES: finish() was
  // called; bytes.size() is a multiple of 3, at most 57 (one line), and no
  // more than the bytes written. Throws std::logic_error otherwise.
  void rewrite_prefix(std::string_view bytes);

  // Length of the Base64 text as its reader sees it (a line break counts as
  // two characters, however it is written into the output).
  std::size_t text_length() const { return characters_ + 2 * line_breaks_; }

 private:
  void encode_group(const unsigned char* group, std::size_t size);
  void flush();

  TextOutput& out_;
  const std::size_t start_;
  const std::string_view line_break_;
  std::array<char, 8192> buffer_{};
  std::size_t buffered_ = 0;
  unsigned char pending_[3] = {};
  std::size_t pending_size_ = 0;
  std::size_t bytes_written_ = 0;
  std::size_t characters_ = 0;
  std::size_t line_breaks_ = 0;
  std::size_t line_fill_ = 0;
  bool finished_ = false;
};

}  // namespace dataset
