/*
 * Appends numbers to a byte string in fixed-width little-endian order, whatever the host's byte
 * order. Each value's bytes are copied out and reversed on big-endian hosts. The typed helpers fix
 * the width at the call site, so an int16 always takes two bytes. store_uint32_at overwrites four
 * bytes already in the string.
 */
#pragma once

// Fixed-width little-endian numbers appended to a byte string: the storage
// stream's only number layout.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace dataset {

// memcpy takes the value's in-memory bytes, so a double goes out as its bit pattern. For example,
// int32 1 becomes 01 00 00 00 on any host.
template <typename T>
void append_little_endian(std::string& out, T value) {
  static_assert(std::is_integral_v<T> || std::is_floating_point_v<T>);
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
  out.append(reinterpret_cast<const char*>(bytes), sizeof(T));
}

// Overwrites the four bytes at `position` (already in `out`) with `value`.
inline void store_uint32_at(std::string& out, std::size_t position, std::uint32_t value) {
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof value);
  std::memcpy(out.data() + position, bytes, sizeof value);
}

// A single byte has no byte order.
inline void append_uint8(std::string& out, std::uint8_t value) { out += static_cast<char>(value); }
inline void append_uint16(std::string& out, std::uint16_t value) {
  append_little_endian(out, value);
}
inline void append_int16(std::string& out, std::int16_t value) { append_little_endian(out, value); }
inline void append_uint32(std::string& out, std::uint32_t value) {
  append_little_endian(out, value);
}
inline void append_int32(std::string& out, std::int32_t value) { append_little_endian(out, value); }
inline void append_int64(std::string& out, std::int64_t value) { append_little_endian(out, value); }
inline void append_double(std::string& out, double value) { append_little_endian(out, value); }

}  // namespace dataset
