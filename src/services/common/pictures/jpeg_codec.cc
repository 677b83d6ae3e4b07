/*
 * Wraps libjpeg to turn in-memory JPEG bytes into a JpegPicture raster and back. Both directions
 * install the ErrorManager, set the jump point, and then destroy the codec on every exit: normal
 * return, jump, size refusal or allocation failure. decode_jpeg checks the header's dimensions
 * before allocating pixels. encode_jpeg checks the components and the raster size before creating
 * a codec.
 */
#include "services/common/pictures/jpeg_codec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "services/common/error_kinds.h"
#include "services/common/pictures/picture_limits.h"

// libjpeg reports fatal errors through error_exit, which by default ends the
// process. We jump back to the calling function instead and throw from there,
// after the codec object has been destroyed; no C++ object lives in the frames
// the jump crosses.

namespace services::pictures {

namespace {

// base must stay the first member, because libjpeg only sees &base and jump_back casts that
// pointer back to the whole ErrorManager.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void jump_back(j_common_ptr codec) {
  auto* manager = reinterpret_cast<ErrorManager*>(codec->err);
  (*codec->err->format_message)(codec, manager->message);
  std::longjmp(manager->jump, 1);
}

void install(ErrorManager& manager, jpeg_common_struct& codec) {
  codec.err = jpeg_std_error(&manager.base);
  manager.base.error_exit = jump_back;
  // Replacing output_message drops libjpeg's warning text, which its default handler writes to
  // stderr.
  manager.base.output_message = [](j_common_ptr) {};  // warnings are not worth a line
  manager.message[0] = '\0';
}

J_COLOR_SPACE color_space_of(int components) {
  switch (components) {
    case 1: return JCS_GRAYSCALE;
    case 3: return JCS_RGB;
    case 4: return JCS_CMYK;
    default: throw PictureError("Imagem JPEG com número de componentes inválido");
  }
}

void read_scanlines(jpeg_decompress_struct& codec, JpegPicture& picture) {
  // Rows are packed with no padding. Width 100 with 3 components gives a stride of 300 bytes.
  const std::size_t stride = static_cast<std::size_t>(picture.width) * picture.components;
  picture.pixels.resize(stride * picture.height);
  while (codec.output_scanline < codec.output_height) {
    JSAMPROW row = picture.pixels.data() + stride * codec.output_scanline;
    // Each call reads one row, and output_scanline advances by the rows actually read.
    jpeg_read_scanlines(&codec, &row, 1);
  }
}

void write_scanlines(jpeg_compress_struct& codec, const JpegPicture& picture) {
  const std::size_t stride = static_cast<std::size_t>(picture.width) * picture.components;
  while (codec.next_scanline < codec.image_height) {
    auto row = const_cast<JSAMPROW>(picture.pixels.data() + stride * codec.next_scanline);
    jpeg_write_scanlines(&codec, &row, 1);
  }
}

}  // namespace

JpegPicture decode_jpeg(std::string_view bytes) {
  JpegPicture picture;
  jpeg_decompress_struct codec{};
  ErrorManager errors;
  // install must run before jpeg_create_decompress, which needs codec.err already set.
  install(errors, *reinterpret_cast<jpeg_common_struct*>(&codec));
  // setjmp returns nonzero only when jump_back has fired. The codec is then destroyed and the
  // formatted message thrown.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&codec);
    throw PictureError(std::string("JPEG inválido: ") + errors.message);
  }
  jpeg_create_decompress(&codec);
  jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&codec, TRUE);
  // Only the header has been read at this point, so an oversized picture is refused before its
  // raster is allocated.
  if (!within_picture_limit(codec.image_width, codec.image_height)) {
    jpeg_destroy_decompress(&codec);
    throw PictureError("Imagem JPEG grande demais: " + std::to_string(codec.image_width) + " x " +
                       std::to_string(codec.image_height));
  }
  // Three-component pictures are decoded to RGB. Grayscale keeps 1 component, and CMYK or YCCK
  // keeps its own space, which color_space_of maps back from 4 components.
  if (codec.jpeg_color_space != JCS_CMYK && codec.jpeg_color_space != JCS_YCCK &&
      codec.num_components != 1) {
    codec.out_color_space = JCS_RGB;
  }
  jpeg_start_decompress(&codec);
  picture.width = static_cast<int>(codec.output_width);
  picture.height = static_cast<int>(codec.output_height);
  picture.components = codec.output_components;
  try {
    read_scanlines(codec, picture);
  } catch (...) {
    jpeg_destroy_decompress(&codec);  // the raster could not be allocated
    throw;
  }
  jpeg_finish_decompress(&codec);
  jpeg_destroy_decompress(&codec);
  return picture;
}

std::string encode_jpeg(const JpegPicture& picture, int quality) {
  const J_COLOR_SPACE color_space = color_space_of(picture.components);
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() <
          static_cast<std::size_t>(picture.width) * picture.height * picture.components) {
    throw PictureError("Imagem JPEG sem pixels suficientes");
  }
  jpeg_compress_struct codec{};
  ErrorManager errors;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  install(errors, *reinterpret_cast<jpeg_common_struct*>(&codec));
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&codec);
    // buffer is still null if the jump came before jpeg_mem_dest, and std::free accepts null.
    std::free(buffer);
    throw PictureError(std::string("Falha ao gravar JPEG: ") + errors.message);
  }
  jpeg_create_compress(&codec);
  jpeg_mem_dest(&codec, &buffer, &size);
  codec.image_width = static_cast<JDIMENSION>(picture.width);
  codec.image_height = static_cast<JDIMENSION>(picture.height);
  codec.input_components = picture.components;
  codec.in_color_space = color_space;
  jpeg_set_defaults(&codec);
  // Quality outside 1..100 is clamped, so 0 becomes 1 and 150 becomes 100.
  jpeg_set_quality(&codec, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&codec, TRUE);
  write_scanlines(codec, picture);
  jpeg_finish_compress(&codec);
  // The bytes are copied out before the buffer that jpeg_mem_dest filled is freed.
  std::string encoded(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&codec);
  std::free(buffer);
  return encoded;
}

}  // namespace services::pictures
