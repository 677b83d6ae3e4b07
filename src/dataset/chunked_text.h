#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dataset/text_output.h"

namespace dataset {

// A text kept in fixed blocks that are never moved or copied as it grows, so
// a large reply is held exactly once (plus at most one partly filled block).
// The blocks can be handed to a socket as they are.
class ChunkedText : public TextOutput {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  void append(std::string_view text) override;
  std::size_t size() const override { return size_; }
  void overwrite(std::size_t offset, std::string_view text) override;

  // The text, block by block, in order.
  std::vector<std::string_view> blocks() const;

  // The whole text in one string (a second copy: for small texts and tests).
  std::string str() const;

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t size_ = 0;
};

}  // namespace dataset
