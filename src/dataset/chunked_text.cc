/*
 * Keeps the text in 64 KiB heap blocks. append fills the last block and allocates a new one only
 * when size_ reaches a block boundary, overwrite patches bytes already written across block edges,
 * and blocks() and str() read the text back with the last block cut at size_.
 */
#include "dataset/chunked_text.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace dataset {

void ChunkedText::append(std::string_view text) {
  while (!text.empty()) {
    const std::size_t used = size_ % kBlockSize;
    if (used == 0 && size_ / kBlockSize == blocks_.size()) {
      blocks_.emplace_back(new char[kBlockSize]);  // left uninitialised: filled before use
    }
    const std::size_t count = std::min(text.size(), kBlockSize - used);
    std::memcpy(blocks_[size_ / kBlockSize].get() + used, text.data(), count);
    size_ += count;
    text.remove_prefix(count);
  }
}

void ChunkedText::overwrite(std::size_t offset, std::string_view text) {
  // The subtraction form keeps offset + size from wrapping around.
  if (offset > size_ || text.size() > size_ - offset) {
    throw std::out_of_range("ChunkedText::overwrite além do fim do texto");
  }
  while (!text.empty()) {
    const std::size_t within = offset % kBlockSize;
    const std::size_t count = std::min(text.size(), kBlockSize - within);
    std::memcpy(blocks_[offset / kBlockSize].get() + within, text.data(), count);
    offset += count;
    text.remove_prefix(count);
  }
}

std::vector<std::string_view> ChunkedText::blocks() const {
  std::vector<std::string_view> views;
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    // Only the last block is partial: with size_ 70000 the second view holds 70000 − 65536 = 4464
    // bytes.
    views.emplace_back(blocks_[i].get(), std::min(kBlockSize, size_ - i * kBlockSize));
  }
  return views;
}

std::string ChunkedText::str() const {
  std::string text;
  text.reserve(size_);
  for (std::string_view block : blocks()) text += block;
  return text;
}

}  // namespace dataset
