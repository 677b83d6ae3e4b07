#include "remote/session_id.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace remote {

namespace {

constexpr std::size_t kIdBytes = 16;
constexpr std::size_t kIdsPerDraw = 16;
constexpr char kHexDigits[] = "0123456789abcdef";

void fill_random(std::uint8_t* bytes, std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
    const ssize_t got = getrandom(bytes + filled, size - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "getrandom");
    }
    filled += static_cast<std::size_t>(got);
  }
}

// Random bytes drawn from the kernel a block at a time, so that a burst of new
// sessions costs one getrandom(2) per kIdsPerDraw ids rather than one each.
// Every thread keeps its own block (no lock); bytes handed out are wiped from
// it. The server never forks, so no two processes share a block.
class RandomBlock {
 public:
  void take(std::uint8_t* out, std::size_t size) {
    if (block_.size() - used_ < size) {
      fill_random(block_.data(), block_.size());
      used_ = 0;
    }
    std::memcpy(out, block_.data() + used_, size);
    std::memset(block_.data() + used_, 0, size);
    used_ += size;
  }

 private:
  std::array<std::uint8_t, kIdBytes * kIdsPerDraw> block_{};
  std::size_t used_ = block_.size();
};

thread_local RandomBlock random_block;

}  // namespace

std::string new_session_id() {
  std::array<std::uint8_t, kIdBytes> bytes{};
  random_block.take(bytes.data(), bytes.size());
  std::string id;
  id.reserve(kIdBytes * 2);
  for (std::uint8_t byte : bytes) {
    id.push_back(kHexDigits[byte >> 4]);
    id.push_back(kHexDigits[byte & 0x0f]);
  }
  return id;
}

}  // namespace remote
