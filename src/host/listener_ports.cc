/*
 * Turns the configured port text into the HTTP port and the two numbers of the TCP scheme,
 * rejecting text that is not a plain decimal integer.
 */
#include "host/listener_ports.h"

#include <charconv>
#include <stdexcept>

namespace host {
namespace {

std::int32_t decimal_integer(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars accepts a leading '-' but no '+' or blanks; stop != end rejects trailing text such
  // as "80x".
  if (text.empty() || error != std::errc() || stop != end) {
    throw std::invalid_argument("'" + text + "' não é um valor inteiro válido");
  }
  return value;
}

}  // namespace

ListenerPorts listener_ports(const std::string& port_text) {
  ListenerPorts ports;
  ports.http = decimal_integer(port_text);
  ports.tcp_configured = decimal_integer(port_text + "212");
  // Casting through uint32 keeps the low 16 bits even of a negative value; "80" gives 80212 and
  // binds 80212 − 65536 = 14676.
  ports.tcp_bound = static_cast<std::uint16_t>(static_cast<std::uint32_t>(ports.tcp_configured));
  // The range check comes after both parses, so text whose "212" form overflows 32 bits throws the
  // integer error first.
  if (ports.http < 1 || ports.http > 65535) {
    throw std::invalid_argument("Porta inválida: " + port_text);
  }
  return ports;
}

}  // namespace host
