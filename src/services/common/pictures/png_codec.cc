/*
 * Checks and re-encodes PNG pictures through libpng's simplified API. Each call owns a PngImage
 * that frees libpng's state when it leaves scope. decode reads the header, refuses oversized
 * pictures before allocating, then reads every pixel. reencode_png writes those pixels back out as
 * a new PNG.
 */
#include "services/common/pictures/png_codec.h"

#include <cstring>
#include <vector>

#include <png.h>

#include "services/common/error_kinds.h"
#include "services/common/pictures/picture_limits.h"

// libpng's simplified API: it keeps its own error state in png_image and
// never longjmps into our code.

namespace services::pictures {

namespace {

// The png_image control structure with its clean-up tied to scope.
class PngImage {
 public:
  PngImage() {
    // The simplified API needs the structure zeroed and its version set before the first call.
    std::memset(&image_, 0, sizeof image_);
    image_.version = PNG_IMAGE_VERSION;
  }
  ~PngImage() { png_image_free(&image_); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  png_image* operator->() { return &image_; }
  png_image* get() { return &image_; }
  [[noreturn]] void fail(const char* what) {
    // image_.message holds libpng's own description of the failure, appended after the caller's
    // prefix.
    throw PictureError(std::string(what) + image_.message);
  }

 private:
  png_image image_;
};

std::vector<unsigned char> decode(std::string_view bytes, PngImage& image) {
  if (!png_image_begin_read_from_memory(image.get(), bytes.data(), bytes.size())) {
    image.fail("PNG inválido: ");
  }
  if (!within_picture_limit(image->width, image->height)) {
    throw PictureError("Imagem PNG grande demais: " + std::to_string(image->width) + " x " +
                       std::to_string(image->height));
  }
  // Clearing the colormap flag makes libpng expand palettes into direct pixels, so no colormap
  // buffer has to be passed below.
  image->format &= ~static_cast<png_uint_32>(PNG_FORMAT_FLAG_COLORMAP);
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(*image.get()));
  if (!png_image_finish_read(image.get(), nullptr, pixels.data(), 0, nullptr)) {
    image.fail("PNG inválido: ");
  }
  return pixels;
}

}  // namespace

void check_png(std::string_view bytes) {
  PngImage image;
  decode(bytes, image);
}

std::string reencode_png(std::string_view bytes) {
  PngImage image;
  const std::vector<unsigned char> pixels = decode(bytes, image);
  png_alloc_size_t size = 0;
  // Asks for the encoded size first so the string is sized once; the resize then trims it to the
  // bytes actually written.
  if (!png_image_write_get_memory_size(*image.get(), size, 0, pixels.data(), 0, nullptr)) {
    image.fail("Falha ao gravar PNG: ");
  }
  std::string encoded(size, '\0');
  if (!png_image_write_to_memory(image.get(), encoded.data(), &size, 0, pixels.data(), 0,
                                 nullptr)) {
    image.fail("Falha ao gravar PNG: ");
  }
  encoded.resize(size);
  return encoded;
}

}  // namespace services::pictures
