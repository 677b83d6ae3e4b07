#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace services::pictures {

// A decoded JPEG picture: rows of `width` pixels of `components` bytes each
// (1 grey, 3 RGB, 4 CMYK), top row first.
struct JpegPicture {
  int width = 0;
  int height = 0;
  int components = 0;
  std::vector<unsigned char> pixels;
};

// Decodes JPEG file bytes; throws PictureError when they are not a JPEG or
// claim more pixels than kMaxPicturePixels (picture_limits.h).
JpegPicture decode_jpeg(std::string_view bytes);

// Encodes a picture as baseline JPEG at `quality` (1 to 100, clamped).
// Throws PictureError when the picture is malformed.
std::string encode_jpeg(const JpegPicture& picture, int quality);

}  // namespace services::pictures
