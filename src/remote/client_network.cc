/*
 * Parses a CIDR text into a 16-byte address, a prefix length and an IPv4 flag. contains compares
 * the leading prefix bits after turning an IPv4-mapped IPv6 client back into IPv4.
 */
#include "remote/client_network.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

#include <boost/asio/ip/address.hpp>

namespace remote {

namespace {

std::invalid_argument bad_network(std::string_view text) {
  return std::invalid_argument("rede inválida: '" + std::string(text) +
                               "' (use o formato CIDR, por exemplo 10.0.0.0/8)");
}

// Whether the first `prefix` bits of both byte runs agree.
bool same_prefix(const unsigned char* a, const unsigned char* b, unsigned prefix) {
  // With prefix 20, two whole bytes are compared, then mask 0xF0 compares the high 4 bits of the
  // third. With prefix 32 the remainder is 0, so a[4] is never read.
  const unsigned whole = prefix / 8;
  if (!std::equal(a, a + whole, b)) return false;
  const unsigned rest = prefix % 8;
  if (rest == 0) return true;
  const auto mask = static_cast<unsigned char>(0xFF << (8 - rest));
  return (a[whole] & mask) == (b[whole] & mask);
}

}  // namespace

ClientNetwork ClientNetwork::parse(std::string_view text) {
  const std::size_t slash = text.find('/');
  boost::system::error_code error;
  // With no slash, substr takes the whole text, and the prefix stays at the full width, so a
  // single address matches only itself.
  const auto address = boost::asio::ip::make_address(std::string(text.substr(0, slash)), error);
  if (error) throw bad_network(text);

  ClientNetwork network;
  network.ipv4_ = address.is_v4();
  const unsigned bits = network.ipv4_ ? 32 : 128;
  network.prefix_ = bits;
  if (slash != std::string_view::npos) {
    const std::string_view digits = text.substr(slash + 1);
    const auto [end, failed] =
        std::from_chars(digits.data(), digits.data() + digits.size(), network.prefix_);
    if (digits.empty() || failed != std::errc() || end != digits.data() + digits.size() ||
        network.prefix_ > bits) {
      throw bad_network(text);
    }
  }
  if (network.ipv4_) {
    const auto bytes = address.to_v4().to_bytes();
    // An IPv4 address fills the first four bytes, and the rest stay zero.
    std::copy(bytes.begin(), bytes.end(), network.bytes_.begin());
  } else {
    network.bytes_ = address.to_v6().to_bytes();
  }
  return network;
}

bool ClientNetwork::contains(const boost::asio::ip::address& address) const {
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    return contains(boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6()));
  }
  // Families must agree after unmapping, so an IPv4 network never matches a native IPv6 client.
  if (address.is_v4() != ipv4_) return false;
  if (ipv4_) return same_prefix(address.to_v4().to_bytes().data(), bytes_.data(), prefix_);
  return same_prefix(address.to_v6().to_bytes().data(), bytes_.data(), prefix_);
}

}  // namespace remote
