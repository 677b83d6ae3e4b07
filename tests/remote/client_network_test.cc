#include "remote/client_network.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <boost/asio/ip/address.hpp>

namespace {

using boost::asio::ip::make_address;

struct MembershipCase {
  std::string network;
  std::string client;
  bool inside;
};

TEST(ClientNetwork, Membership) {
  const MembershipCase cases[] = {
      {"10.0.0.0/8", "10.1.2.3", true},
      {"10.0.0.0/8", "127.0.0.1", false},
      {"10.0.0.0/8", "11.0.0.0", false},
      {"192.168.1.0/24", "192.168.1.255", true},
      {"192.168.1.0/24", "192.168.2.1", false},
      {"192.168.1.128/25", "192.168.1.127", false},  // the bit below a byte boundary
      {"192.168.1.128/25", "192.168.1.200", true},
      {"172.16.0.0/12", "172.31.255.1", true},
      {"172.16.0.0/12", "172.32.0.1", false},
      {"10.9.9.9/8", "10.0.0.1", true},  // host bits ignored
      {"127.0.0.1", "127.0.0.1", true},  // one address
      {"127.0.0.1", "127.0.0.2", false},
      {"0.0.0.0/0", "203.0.113.9", true},
      {"10.0.0.0/8", "::ffff:10.0.0.7", true},  // IPv4 through an IPv6 listener
      {"10.0.0.0/8", "::ffff:127.0.0.1", false},
      {"10.0.0.0/8", "::1", false},
      {"::1", "::1", true},
      {"2001:db8::/32", "2001:db8:1::5", true},
      {"2001:db8::/32", "2001:db9::5", false},
      {"2001:db8::/32", "10.0.0.1", false},
  };
  for (const MembershipCase& item : cases) {
    EXPECT_EQ(remote::ClientNetwork::parse(item.network).contains(make_address(item.client)),
              item.inside)
        << item.network << " " << item.client;
  }
}

TEST(ClientNetwork, RefusesWhatIsNoNetwork) {
  for (const std::string text : {"", "10.0.0.0/", "10.0.0.0/33", "10.0.0.0/8/8", "10.0.0/8",
                                 "10.0.0.0/-1", "10.0.0.0/ 8", "rede", "::1/129", "10.0.0.0/8x"}) {
    EXPECT_THROW(remote::ClientNetwork::parse(text), std::invalid_argument) << text;
  }
}

}  // namespace
