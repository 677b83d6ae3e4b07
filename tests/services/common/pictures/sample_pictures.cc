/*
 * Builds small test pictures in memory from a 24×16 colour gradient: a JPEG through the project's
 * encode_jpeg, and a PNG through libpng's simplified write API. It also inspects raw bytes for the
 * first DQT value of a JPEG and for the leading PNG and JPEG signatures.
 */
#include "sample_pictures.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <png.h>

#include "services/common/pictures/jpeg_codec.h"

namespace test_support {

namespace {

constexpr int kWidth = 24;
constexpr int kHeight = 16;

// Pixels come row by row with components bytes each. Red rises with x (0 to 230), green with y (0
// to 225), blue is 128+x-y (113 to 151), and a fourth component is a constant 200.
std::vector<unsigned char> gradient(int components) {
  std::vector<unsigned char> pixels;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      pixels.push_back(static_cast<unsigned char>(x * 10));
      pixels.push_back(static_cast<unsigned char>(y * 15));
      pixels.push_back(static_cast<unsigned char>(128 + x - y));
      if (components == 4) pixels.push_back(200);
    }
  }
  return pixels;
}

}  // namespace

std::string sample_jpeg(int quality) {
  services::pictures::JpegPicture picture{kWidth, kHeight, 3, gradient(3)};
  return services::pictures::encode_jpeg(picture, quality);
}

std::string sample_png() {
  png_image image;
  // libpng's simplified API needs the png_image zeroed before version and the fields are set.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kWidth;
  image.height = kHeight;
  image.format = PNG_FORMAT_RGBA;
  const std::vector<unsigned char> pixels = gradient(4);
  png_alloc_size_t size = 0;
  // The first call only measures the encoded size. The second fills a buffer of that size and
  // stores the bytes actually written in size, which resize then applies.
  png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
    throw std::runtime_error(image.message);
  }
  bytes.resize(size);
  return bytes;
}

// Walks segments from offset 2, just past SOI. Each segment is 0xFF, a marker byte and a
// big-endian length that counts its own two bytes, so the next one starts at at+2+length. In the
// first 0xDB table, a non-zero high nibble means 16-bit values. For example, FF DB 00 43 00 1B
// gives 27. Any other byte where a marker should be gives -1.
int luminance_dc_quantizer(std::string_view jpeg) {
  for (std::size_t at = 2; at + 5 < jpeg.size();) {
    if (static_cast<unsigned char>(jpeg[at]) != 0xFF) return -1;
    const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
    const std::size_t length =
        static_cast<unsigned char>(jpeg[at + 2]) * 256u + static_cast<unsigned char>(jpeg[at + 3]);
    if (marker == 0xDB) {
      const auto precision_and_table = static_cast<unsigned char>(jpeg[at + 4]);
      if (precision_and_table >> 4) {
        return static_cast<unsigned char>(jpeg[at + 5]) * 256 +
               static_cast<unsigned char>(jpeg[at + 6]);
      }
      return static_cast<unsigned char>(jpeg[at + 5]);
    }
    if (marker == 0xDA) return -1;  // image data begins: no table came first
    at += 2 + length;
  }
  return -1;
}

bool has_png_signature(std::string_view bytes) { return bytes.starts_with("\x89PNG\r\n\x1a\n"); }

bool has_jpeg_signature(std::string_view bytes) { return bytes.starts_with("\xFF\xD8\xFF"); }

}  // namespace test_support
