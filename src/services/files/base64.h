#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace services::files {

// Raised when a text is not valid Base64 (a character outside the alphabet,
// a length that is not a multiple of four, padding in the middle).
class InvalidBase64 : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Decodes the standard Base64 alphabet of RFC 4648 with "=" padding. Line
// breaks and blanks are skipped (devices may wrap long texts). The bytes come
// back as received, with no check of what they hold. Throws InvalidBase64.
std::string decode_base64(std::string_view text);

// Encodes bytes with the standard alphabet and "=" padding, in one line.
std::string encode_base64(std::string_view bytes);

}  // namespace services::files
