#pragma once

#include <cstdint>

namespace services::pictures {

// The largest picture the server decodes: 120 million pixels, above what
// phone cameras take. A picture file needs only a few header bytes to claim
// 65000 x 65000 pixels, and the codecs reserve the whole raster before they
// read a single pixel; without a limit one such file, uploaded as a product
// picture, would make every picture download claim gigabytes.
inline constexpr std::uint64_t kMaxPicturePixels = 120'000'000;

// True when a picture of width x height pixels may be decoded.
inline bool within_picture_limit(std::uint64_t width, std::uint64_t height) {
  return width * height <= kMaxPicturePixels;
}

}  // namespace services::pictures
