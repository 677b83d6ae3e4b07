#pragma once

#include <string>
#include <string_view>

#include "services/common/error_kinds.h"

namespace services::pictures {

// Decodes the standard Base64 alphabet of RFC 4648 with "=" padding. Line
// breaks and blanks are skipped (devices may wrap long texts). The bytes come
// back as received, with no check of what they hold. Throws InvalidBase64.
std::string decode_base64(std::string_view text);

// Encodes bytes with the standard alphabet and "=" padding, in one line.
std::string encode_base64(std::string_view bytes);

}  // namespace services::pictures
