#pragma once

// The two text forms of the storage stream, made from the UTF-8 the server
// works in. A byte sequence that is not UTF-8 becomes U+FFFD (or "?" where
// Windows-1252 has no such character), so a bad value never breaks the stream.

#include <cstddef>
#include <string>
#include <string_view>

namespace dataset {

// Appends `utf8` as UTF-16LE; returns the number of UTF-16 code units.
std::size_t append_utf16le(std::string& out, std::string_view utf8);

// Appends `utf8` as Windows-1252 bytes, "?" for characters outside that code
// page; returns the number of bytes (= characters).
std::size_t append_windows1252(std::string& out, std::string_view utf8);

}  // namespace dataset
