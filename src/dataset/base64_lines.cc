#include "dataset/base64_lines.h"

#include <stdexcept>

// A hand-written encoder: the library encoders at hand take a whole buffer,
// and this one must take the bytes piece by piece, break lines and rewrite
// its own start.

namespace dataset {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

char symbol(unsigned bits) { return kAlphabet[bits & 0x3F]; }

// The four characters of a group of 1 to 3 bytes, "=" padded.
void group_characters(const unsigned char* group, std::size_t size, char* chars) {
  unsigned bits = group[0] << 16;
  if (size > 1) bits |= group[1] << 8;
  if (size > 2) bits |= group[2];
  chars[0] = symbol(bits >> 18);
  chars[1] = symbol(bits >> 12);
  chars[2] = size > 1 ? symbol(bits >> 6) : '=';
  chars[3] = size > 2 ? symbol(bits) : '=';
}

}  // namespace

Base64Lines::Base64Lines(TextOutput& out, LineBreakForm breaks)
    : out_(out),
      start_(out.size()),
      line_break_(breaks == LineBreakForm::kRaw ? "\r\n" : "\\r\\n") {}

void Base64Lines::flush() {
  out_.append({buffer_.data(), buffered_});
  buffered_ = 0;
}

// A line holds whole groups, so a break can only come before a group.
void Base64Lines::encode_group(const unsigned char* group, std::size_t size) {
  static_assert(kLineLength % kGroupCharacters == 0);
  if (buffered_ + line_break_.size() + kGroupCharacters > buffer_.size()) flush();
  if (line_fill_ == kLineLength) {
    line_break_.copy(buffer_.data() + buffered_, line_break_.size());
    buffered_ += line_break_.size();
    ++line_breaks_;
    line_fill_ = 0;
  }
  group_characters(group, size, buffer_.data() + buffered_);
  buffered_ += kGroupCharacters;
  line_fill_ += kGroupCharacters;
  characters_ += kGroupCharacters;
}

void Base64Lines::write(std::string_view bytes) {
  auto data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t size = bytes.size();
  bytes_written_ += size;
  while (size > 0 && pending_size_ > 0) {
    pending_[pending_size_++] = *data++;
    --size;
    if (pending_size_ == 3) {
      encode_group(pending_, 3);
      pending_size_ = 0;
    }
  }
  for (; size >= 3; data += 3, size -= 3) encode_group(data, 3);
  for (; size > 0; --size) pending_[pending_size_++] = *data++;
}

void Base64Lines::finish() {
  if (pending_size_ > 0) encode_group(pending_, pending_size_);
  pending_size_ = 0;
  flush();
  finished_ = true;
}

void Base64Lines::rewrite_prefix(std::string_view bytes) {
  if (bytes.size() % 3 != 0 || bytes.size() / 3 * 4 > kLineLength ||
      bytes.size() > bytes_written_ || !finished_) {
    throw std::logic_error("Base64Lines::rewrite_prefix: prefixo fora do que foi escrito");
  }
  auto data = reinterpret_cast<const unsigned char*>(bytes.data());
  char chars[kLineLength];
  for (std::size_t i = 0; i < bytes.size(); i += 3)
    group_characters(data + i, 3, chars + i / 3 * 4);
  out_.overwrite(start_, {chars, bytes.size() / 3 * 4});
}

}  // namespace dataset
