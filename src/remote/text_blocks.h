#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace remote {

// A text held in blocks that are never joined, so that a large reply exists
// only once on its way to the socket. `owner` keeps the memory the blocks
// point into alive for as long as any copy of this value exists.
struct TextBlocks {
  std::shared_ptr<const void> owner;
  std::vector<std::string_view> blocks;

  bool empty() const { return blocks.empty(); }
  std::size_t size() const {
    std::size_t total = 0;
    for (std::string_view block : blocks) total += block.size();
    return total;
  }
};

}  // namespace remote
