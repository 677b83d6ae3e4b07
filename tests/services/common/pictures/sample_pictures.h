#pragma once

// Files are written and read with support/temporary_folder.h.

#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

// Small real pictures made on the fly (a colour gradient), so the tests carry
// no binary files.
std::string sample_jpeg(int quality = 95);
std::string sample_png();

// The first value of the first quantisation table in a JPEG file (the
// luminance DC step), read straight from the DQT marker: it tells the quality
// the file was encoded at (27 at quality 30, 3 at quality 90 with the standard
// tables). -1 when there is no table.
int luminance_dc_quantizer(std::string_view jpeg);

bool has_png_signature(std::string_view bytes);
bool has_jpeg_signature(std::string_view bytes);

}  // namespace test_support
