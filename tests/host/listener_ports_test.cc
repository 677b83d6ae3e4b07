/*
 * Checks host::listener_ports, which turns port text into the HTTP port, a TCP number formed by
 * appending 212 to the text, and the 16-bit port that number gives.
 */
#include "host/listener_ports.h"

#include <gtest/gtest.h>

namespace {

TEST(ListenerPorts, HttpPortAndTheTcpNumberItsTextGives) {
  struct Case {
    const char* text;
    int http;
    std::int32_t tcp_configured;
    std::uint16_t tcp_bound;
  };
  // The bound port is the configured number modulo 65536: 211212 − 3 × 65536 = 14604, while 1212
  // fits as it is.
  const Case cases[] = {
      {"211", 211, 211212, 14604},
      {"8080", 8080, 8080212, 19284},
      {"2110", 2110, 2110212, 13060},
      {"1", 1, 1212, 1212},
  };
  for (const Case& c : cases) {
    host::ListenerPorts ports = host::listener_ports(c.text);
    EXPECT_EQ(ports.http, c.http) << c.text;
    EXPECT_EQ(ports.tcp_configured, c.tcp_configured) << c.text;
    EXPECT_EQ(ports.tcp_bound, c.tcp_bound) << c.text;
  }
}

TEST(ListenerPorts, TextsThatGiveNoPortAreRefused) {
  // "9999999212" does not fit 32 bits; "70000" fits them but is no TCP/IP port.
  const char* bad[] = {"", "abc", "21 1", " 211", "211x", "0", "-5", "70000", "9999999"};
  for (const char* text : bad) {
    EXPECT_THROW(host::listener_ports(text), std::invalid_argument) << "'" << text << "'";
  }
  // 65535, the highest TCP/IP port, is accepted.
  EXPECT_NO_THROW(host::listener_ports("65535"));
}

}  // namespace
