#pragma once

// The public sample stream "A" (a stored in-memory table of a Delphi form
// file): one dtAnsiString column "Ville" (origin "City", Size 15) and five
// rows, version 15, 1030 bytes. Data, not code.

#include <string>
#include <vector>

namespace dataset_test {

// The token stream, bytes 0 to 0x14B (the header's unused bytes are 87 40).
std::string sample_a_tokens();

// The dictionary's 35 names in order.
const std::vector<std::string>& sample_a_names();

// The whole stream: tokens then each name as uint16 byte length + UTF-16LE.
std::string sample_a_stream();

// The same stream after zlib and Base64 with CR LF line breaks, as published
// (the escaped "\r\n" of its JSON form already turned into CR LF).
std::string sample_a_base64();

}  // namespace dataset_test
