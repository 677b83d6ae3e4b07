/*
 * Implements the seeded, chained byte cipher. encipher writes a seed as two hex digits, then takes
 * each byte, adds the previous output value modulo 255, XORs it with the next key character and
 * writes the result as two upper-case hex digits. decipher reverses that chain pair by pair. Seeds
 * come from one shared generator unless the constructor is given a source, and the key must be
 * exactly kKeyLength characters long.
 */
#include "host/cipher.h"

#include <mutex>
#include <random>

namespace host {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void append_hex(std::string& out, unsigned value) {
  out += kHexDigits[(value >> 4) & 0xF];
  out += kHexDigits[value & 0xF];
}

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The two hexadecimal digits at `index` (0-based).
unsigned hex_pair_at(const std::string& text, std::size_t index) {
  // An index past the end counts as a bad digit, so a truncated pair throws CipherFormatError.
  int high = index < text.size() ? hex_digit_value(text[index]) : -1;
  int low = index + 1 < text.size() ? hex_digit_value(text[index + 1]) : -1;
  if (high < 0 || low < 0) {
    throw CipherFormatError("'" + text.substr(index, 2) + "' não é um valor hexadecimal válido");
  }
  return static_cast<unsigned>(high * 16 + low);
}

int random_seed() {
  // One generator serves every Cipher object; the lock stops concurrent encipherments from drawing
  // at the same time.
  static std::mutex mutex;
  static std::mt19937 generator{std::random_device{}()};
  std::lock_guard lock(mutex);
  return std::uniform_int_distribution<int>(0, 255)(generator);
}

}  // namespace

const char* const Cipher::kDefaultKey =
    "842XLW31NPTX5KZQLBFTGVE4MQ5731S6WHL6ZNOHQ["
    "IPZZT21LQORGIW70GDEVB42UAB86RQFFLMR0JHBYQECKHMOIQ9NZSOS8";

Cipher::Cipher(std::string key, SeedSource seed_source)
    : key_(std::move(key)), seed_source_(seed_source ? std::move(seed_source) : random_seed) {
  if (key_.size() != kKeyLength) {
    throw std::invalid_argument("a chave de cifra deve ter " + std::to_string(kKeyLength) +
                                " caracteres, tem " + std::to_string(key_.size()));
  }
}

std::string Cipher::Crypt(const std::string& Action, const std::string& Src) const {
  if (Src.empty()) return "";
  if (Action == "C") return encipher(Src);
  if (Action == "D") return decipher(Src);
  return "";
}

unsigned char Cipher::next_key_code(std::size_t& position) const {
  // The position advances before the read, so a position of 0 yields key_[0], and position 98
  // wraps back to key_[0].
  position = position < kKeyLength ? position + 1 : 1;
  return static_cast<unsigned char>(key_[position - 1]);
}

std::string Cipher::encipher(const std::string& plain) const {
  if (plain.empty()) return "";
  unsigned seed = static_cast<unsigned>(seed_source_()) & 0xFF;
  std::string out;
  out.reserve(2 + 2 * plain.size());
  append_hex(out, seed);
  std::size_t key_position = 0;
  unsigned previous = seed;
  for (unsigned char c : plain) {
    // Example: seed 200 and byte 250 give (250+200)%255 = 195 before the XOR. The output value,
    // not the plain byte, feeds the next step.
    unsigned value = (c + previous) % 255;
    value ^= next_key_code(key_position);
    append_hex(out, value);
    previous = value;
  }
  return out;
}

std::string Cipher::decipher(const std::string& enciphered) const {
  if (enciphered.empty()) return "";
  unsigned previous = hex_pair_at(enciphered, 0);
  std::size_t reading = 2;  // 0-based; the first pair is the seed
  std::size_t key_position = 0;
  std::string plain;
  do {
    unsigned value = hex_pair_at(enciphered, reading);
    unsigned t = value ^ next_key_code(key_position);
    // Undoes the modulo. For 195 after 200, t = 195 ≤ 200, so t becomes 195+255-200 = 250, the
    // byte that was enciphered.
    t = t <= previous ? t + 255 - previous : t - previous;
    plain += static_cast<char>(static_cast<unsigned char>(t));
    previous = value;
    reading += 2;
  } while (reading + 1 < enciphered.size());
  return plain;
}

}  // namespace host
