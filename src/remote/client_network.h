#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace boost::asio::ip {
class address;
}

namespace remote {

// A network of clients in CIDR form: "10.0.0.0/8", "192.168.0.7" (one
// address), "fd00::/8". Host bits below the prefix are ignored.
class ClientNetwork {
 public:
  // Throws std::invalid_argument (Portuguese message naming the text) when the
  // text is no address or the prefix is not a number within the address's bits.
  static ClientNetwork parse(std::string_view text);

  // Whether `address` lies in the network. An IPv4 client seen through an
  // IPv6 listener (::ffff:a.b.c.d) counts as its IPv4 address.
  bool contains(const boost::asio::ip::address& address) const;

 private:
  std::array<unsigned char, 16> bytes_{};  // IPv4 uses the first 4
  bool ipv4_ = true;
  unsigned prefix_ = 0;
};

}  // namespace remote
