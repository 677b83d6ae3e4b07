/*
 * Tells PNG from JPEG by path text alone, so "a.Png.bak" counts as PNG.
 */
#include "services/common/pictures/picture_name.h"

#include "text/ascii_text.h"

namespace services::pictures {

bool names_a_png(const std::filesystem::path& path) {
  return text::upper_case(path.string()).find(".PNG") != std::string::npos;
}

}  // namespace services::pictures
