#pragma once

#include <filesystem>

namespace remote {
struct ServiceOptions;
}

namespace services::pictures {

// Re-encodes the picture file `source` into `destination` (replaced when it
// exists):
// - when the upper-cased source path contains ".PNG" anywhere, the picture is
//   decoded as PNG and saved again as PNG (no quality setting);
// - otherwise it is decoded as JPEG and saved again as JPEG at quality
//   |quality| kept in one byte (so 1 to 100 is meaningful; -30 means 30).
// Throws PictureError when the source is not of that format and
// std::filesystem::filesystem_error when a file cannot be read or written.
void recompress_picture(int quality, const std::filesystem::path& source,
                        const std::filesystem::path& destination);

// ComprimirImagem: recompress_picture for the picture downloads. The source
// may be anywhere (it comes from the ERP through local_path); the destination
// must lie in one of the server's scratch folders, otherwise PathRefused is
// thrown and nothing is written.
void ComprimirImagem(const remote::ServiceOptions& options, int quality,
                     const std::filesystem::path& source, const std::filesystem::path& destination);

}  // namespace services::pictures
