/*
 * Turns picture bytes into a shared cairo image surface for Picture. from_png streams PNG bytes
 * through read_png_bytes; from_pixels copies decoded grey, RGB or inverted CMYK rows into an RGB24
 * surface pixel by pixel. When the original JPEG is given for grey or RGB pixels, attach_jpeg
 * hangs a copy of it on the surface as MIME data, which cairo's PDF output can embed in place of
 * the raw pixels. Failures become PictureUnreadable.
 */
#include "report/picture.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace report {

namespace {

std::shared_ptr<cairo_surface_t> owned(cairo_surface_t* surface) {
  // The shared_ptr calls cairo_surface_destroy once the last Picture copy is gone.
  return {surface, cairo_surface_destroy};
}

// Hands PNG bytes to cairo's PNG reader piece by piece.
struct PngSource {
  std::string_view bytes;
  std::size_t offset = 0;
};

cairo_status_t read_png_bytes(void* closure, unsigned char* data, unsigned int length) {
  auto* source = static_cast<PngSource*>(closure);
  // offset never passes the size, so the subtraction gives the bytes left; asking for more than
  // remain ends the read with an error that from_png reports.
  if (source->bytes.size() - source->offset < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, source->bytes.data() + source->offset, length);
  source->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

// One pixel as cairo's RGB24 format keeps it: 0x00RRGGBB in native order.
std::uint32_t rgb24(unsigned red, unsigned green, unsigned blue) {
  return (red << 16) | (green << 8) | blue;
}

std::uint32_t pixel_at(const unsigned char* source, int components) {
  switch (components) {
    case 1: return rgb24(source[0], source[0], source[0]);
    case 3: return rgb24(source[0], source[1], source[2]);
    default: {
      // Inverted CMYK: 255 is no ink, so each channel times the key's
      // complement gives the light that remains.
      const unsigned key = source[3];
      // A key of 255 keeps each channel and 0 gives black; a channel of 200 with key 128 becomes
      // 200 × 128 / 255 = 100.
      return rgb24(source[0] * key / 255, source[1] * key / 255, source[2] * key / 255);
    }
  }
}

void attach_jpeg(cairo_surface_t* surface, std::string_view jpeg) {
  // The copy lives on the heap so cairo can keep it as long as the surface; the lambda deletes it
  // when cairo drops the MIME data, and on a failed attach nothing else owns it, so it is deleted
  // here.
  auto* copy = new std::string(jpeg);
  const cairo_status_t status = cairo_surface_set_mime_data(
      surface, CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(copy->data()),
      copy->size(), [](void* data) { delete static_cast<std::string*>(data); }, copy);
  if (status != CAIRO_STATUS_SUCCESS) delete copy;
}

}  // namespace

Picture Picture::from_png(std::string_view bytes) {
  PngSource source{bytes};
  auto surface = owned(cairo_image_surface_create_from_png_stream(read_png_bytes, &source));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw PictureUnreadable(std::string("PNG inválido: ") +
                            cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  return Picture(std::move(surface));
}

Picture Picture::from_pixels(int width, int height, int components,
                             const std::vector<unsigned char>& pixels, std::string_view jpeg) {
  // The buffer must hold exactly width × height × components bytes: a 2×2 RGB picture needs 12.
  if (width <= 0 || height <= 0 || (components != 1 && components != 3 && components != 4) ||
      pixels.size() != static_cast<std::size_t>(width) * height * components) {
    throw PictureUnreadable("Imagem com dimensões inconsistentes");
  }
  auto surface = owned(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw PictureUnreadable("Imagem grande demais");
  }
  // cairo requires a flush before writing an image surface's memory directly and mark_dirty
  // afterwards, so it sees the new pixels.
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    // Rows are stride bytes apart, which can exceed width × 4, so each row is addressed by stride.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    // Source rows are packed without padding: row y starts y × width × components bytes in.
    const unsigned char* source = pixels.data() + static_cast<std::size_t>(y) * width * components;
    for (int x = 0; x < width; ++x)
      row[x] = pixel_at(source + static_cast<std::size_t>(x) * components, components);
  }
  cairo_surface_mark_dirty(surface.get());
  // A PDF reader cannot show CMYK JPEG files the way Adobe stores them without
  // extra hints, so only grey and RGB files travel as they are.
  if (!jpeg.empty() && components != 4) attach_jpeg(surface.get(), jpeg);
  return Picture(std::move(surface));
}

int Picture::width() const { return cairo_image_surface_get_width(surface_.get()); }

int Picture::height() const { return cairo_image_surface_get_height(surface_.get()); }

}  // namespace report
