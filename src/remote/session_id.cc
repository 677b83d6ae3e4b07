#include "remote/session_id.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace remote {

namespace {

constexpr std::size_t kIdBytes = 16;
constexpr char kHexDigits[] = "0123456789abcdef";

void fill_random(std::array<std::uint8_t, kIdBytes>& bytes) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "getrandom");
    }
    filled += static_cast<std::size_t>(got);
  }
}

}  // namespace

std::string new_session_id() {
  std::array<std::uint8_t, kIdBytes> bytes{};
  fill_random(bytes);
  std::string id;
  id.reserve(kIdBytes * 2);
  for (std::uint8_t byte : bytes) {
    id.push_back(kHexDigits[byte >> 4]);
    id.push_back(kHexDigits[byte & 0x0f]);
  }
  return id;
}

}  // namespace remote
