/*
 * Recompresses a picture file into another file. The source's bytes are read and re-encoded as PNG
 * when the path names a PNG. Otherwise they are decoded and encoded again as JPEG at a quality
 * forced into 1..100. The result is written to the destination. The published ComprimirImagem
 * first confines the destination to the server's scratch folders.
 */
#include "services/files/comprimir_imagem.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/files/file_bytes.h"
#include "services/files/jpeg_codec.h"
#include "services/files/png_codec.h"
#include "services/files/scratch_folders.h"

namespace services::files {

namespace {

// Matches ".PNG" anywhere in the whole path, ignoring case, so a folder name such as "x.png" also
// counts.
bool names_a_png(const std::filesystem::path& path) {
  std::string upper = path.string();
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper.find(".PNG") != std::string::npos;
}

// The quality is kept in one byte, as the codec setting always was: the
// absolute value wrapped to 0..255, then clamped to what JPEG accepts.
int jpeg_quality(int quality) {
  // For example, 300 wraps to 44 and stays 44; -80 becomes 80; 150 fits in the byte and is clamped
  // to 100; 0 and 256 both end as 0 and are clamped to 1.
  const auto in_one_byte = static_cast<std::uint8_t>(std::abs(quality));
  return std::clamp(static_cast<int>(in_one_byte), 1, 100);
}

}  // namespace

void recompress_picture(int quality, const std::filesystem::path& source,
                        const std::filesystem::path& destination) {
  const std::string bytes = read_file_bytes(source);
  const std::string recompressed =
      names_a_png(source) ? reencode_png(bytes) : encode_jpeg(decode_jpeg(bytes), jpeg_quality(quality));
  write_file_bytes(destination, recompressed);
}

void ComprimirImagem(const remote::ServiceOptions& options, int quality,
                     const std::filesystem::path& source, const std::filesystem::path& destination) {
  recompress_picture(quality, source, confined_to_scratch(destination, options));
}

}  // namespace services::files
