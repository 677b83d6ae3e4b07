#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace host {

// Raised when an enciphered text holds a pair that is not two hexadecimal digits.
class CipherFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The reversible character cipher of the settings file. Every encipherment
// draws a fresh seed, so one plain text has many enciphered forms; all of them
// decipher back. Texts are handled byte by byte: every byte from 1 to 254
// survives a round trip, which covers UTF-8 text (it never holds 0 or 255).
//
// A file written with one key cannot be read with another.
//
// Thread-safe when the seed source is (the default one is).
class Cipher {
 public:
  static constexpr std::size_t kKeyLength = 98;
  // The key used when the operator does not give one (setting VORNSYNC_CIPHER_KEY
  // or --cipher-key).
  static const char* const kDefaultKey;

  // Gives the seed (0..255) of each encipherment.
  using SeedSource = std::function<int()>;

  // Throws std::invalid_argument unless `key` has exactly kKeyLength characters.
  explicit Cipher(std::string key = kDefaultKey, SeedSource seed_source = {});

  // `Action` "C" enciphers `Src`, "D" deciphers it (exact upper-case letters);
  // any other action, or an empty `Src`, gives "". Deciphering throws
  // CipherFormatError for a text that is not pairs of hexadecimal digits.
  std::string Crypt(const std::string& Action, const std::string& Src) const;

  std::string encipher(const std::string& plain) const;
  std::string decipher(const std::string& enciphered) const;

 private:
  // Key character for the next position: 1..98, then back to 1.
  unsigned char next_key_code(std::size_t& position) const;

  std::string key_;
  SeedSource seed_source_;
};

}  // namespace host
