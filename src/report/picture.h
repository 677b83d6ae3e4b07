#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

struct _cairo_surface;

namespace report {

// Raised when picture bytes cannot be turned into a Picture.
class PictureUnreadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A raster picture ready to be placed on a page. Copies share the pixels;
// a Picture is immutable once made and may be used by one document at a time.
class Picture {
 public:
  // From the bytes of a PNG file. Throws PictureUnreadable when they are not one.
  static Picture from_png(std::string_view bytes);

  // From decoded pixels: `height` rows of `width` pixels of `components` bytes
  // (1 grey, 3 RGB, 4 CMYK stored inverted as Adobe writes it), top row first.
  // `jpeg`, when not empty, is the JPEG file the pixels were decoded from; a
  // PDF then carries that file as it is rather than the raw pixels. Throws
  // PictureUnreadable when the sizes do not match the pixels.
  static Picture from_pixels(int width, int height, int components,
                             const std::vector<unsigned char>& pixels, std::string_view jpeg = {});

  int width() const;
  int height() const;
  _cairo_surface* surface() const { return surface_.get(); }

 private:
  explicit Picture(std::shared_ptr<_cairo_surface> surface) : surface_(std::move(surface)) {}

  std::shared_ptr<_cairo_surface> surface_;
};

}  // namespace report
