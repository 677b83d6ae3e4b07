#pragma once

#include <filesystem>

namespace services::pictures {

// True when a picture file's path names a PNG picture: its upper-cased text
// contains ".PNG" anywhere (the rule the ERP's pictures were always read by).
// Every other picture is a JPEG.
bool names_a_png(const std::filesystem::path& path);

}  // namespace services::pictures
