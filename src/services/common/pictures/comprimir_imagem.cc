#include "services/common/pictures/comprimir_imagem.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/common/pictures/file_bytes.h"
#include "services/common/pictures/jpeg_codec.h"
#include "services/common/pictures/picture_name.h"
#include "services/common/pictures/png_codec.h"
#include "services/common/pictures/scratch_folders.h"

namespace services::pictures {

namespace {

// The quality is kept in one byte, as the codec setting always was: the
// absolute value wrapped to 0..255, then clamped to what JPEG accepts.
int jpeg_quality(int quality) {
  const auto in_one_byte = static_cast<std::uint8_t>(std::abs(quality));
  return std::clamp(static_cast<int>(in_one_byte), 1, 100);
}

}  // namespace

void recompress_picture(int quality, const std::filesystem::path& source,
                        const std::filesystem::path& destination) {
  const std::string bytes = read_file_bytes(source);
  const std::string recompressed = names_a_png(source)
                                       ? reencode_png(bytes)
                                       : encode_jpeg(decode_jpeg(bytes), jpeg_quality(quality));
  write_file_bytes(destination, recompressed);
}

void ComprimirImagem(const remote::ServiceOptions& options, int quality,
                     const std::filesystem::path& source,
                     const std::filesystem::path& destination) {
  recompress_picture(quality, source, confined_to_scratch(destination, options));
}

}  // namespace services::pictures
