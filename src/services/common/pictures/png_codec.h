#pragma once

#include <string>
#include <string_view>

namespace services::pictures {

// Decodes PNG file bytes and encodes the same picture again as PNG (same size
// and channels; palettes are expanded). Throws PictureError when the bytes are
// not a PNG picture or claim more pixels than kMaxPicturePixels
// (picture_limits.h).
std::string reencode_png(std::string_view bytes);

// Throws PictureError when the bytes are not a complete PNG picture (or one
// larger than kMaxPicturePixels).
void check_png(std::string_view bytes);

}  // namespace services::pictures
