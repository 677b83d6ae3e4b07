/*
 * Tests ComprimirImagem, which reads a picture, encodes it again at a quality, and writes it to a
 * destination that must lie under the program folder's Imagem_Mobile tree. A source path with
 * "png" anywhere in it, even as "Png" or before another extension, is handled as PNG; otherwise as
 * JPEG. Bytes that don't match the chosen format, and headers claiming a huge size, raise
 * PictureError and leave no destination file. A missing source raises a filesystem error, and a
 * destination outside the tree raises PathRefused.
 */
#include "services/common/pictures/comprimir_imagem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <zlib.h>

#include "remote/call_context.h"
#include "sample_pictures.h"
#include "services/common/error_kinds.h"
#include "services/common/pictures/jpeg_codec.h"
#include "support/temporary_folder.h"

namespace {

using services::pictures::ComprimirImagem;
using test_support::read_file;
using test_support::write_file;

// Writes the low width bytes of value, most significant first, at offset at. For example, 65000 in
// two bytes is 0xFD, 0xE8.
void put_big_endian(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (width - 1 - i)));
}

// A real JPEG whose frame header claims 65000 x 65000 pixels: a few hundred
// bytes that would take gigabytes to decode.
std::string jpeg_claiming_huge_size() {
  std::string jpeg = test_support::sample_jpeg();
  // Walks the JPEG segments after the two-byte start marker. Each segment is a two-byte marker and
  // then a big-endian length that counts itself but not the marker, hence the added 2. at + 9
  // keeps the height and width reads in range.
  for (std::size_t at = 2; at + 9 < jpeg.size();) {
    const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
    // 0xC0 and 0xC2 are the baseline and progressive frame headers. One precision byte follows the
    // length, so height is at +5 and width at +7.
    if (marker == 0xC0 || marker == 0xC2) {
      put_big_endian(jpeg, at + 5, 65000, 2);  // height
      put_big_endian(jpeg, at + 7, 65000, 2);  // width
      return jpeg;
    }
    at += 2 + static_cast<unsigned char>(jpeg[at + 2]) * 256u +
          static_cast<unsigned char>(jpeg[at + 3]);
  }
  ADD_FAILURE() << "no frame header in the sample JPEG";
  return jpeg;
}

// The same for a PNG: IHDR (right after the signature) claims 32000 x 32000
// pixels, with its checksum made to match.
std::string png_claiming_huge_size() {
  std::string png = test_support::sample_png();
  // After the 8-byte signature come IHDR's 4-byte length, its type at 12, and 13 data bytes at 16,
  // width first, then height. The CRC follows at 16 + 13 = 29.
  constexpr std::size_t kIhdrType = 12, kIhdrData = 16, kIhdrCrc = 29;
  put_big_endian(png, kIhdrData, 32000, 4);
  put_big_endian(png, kIhdrData + 4, 32000, 4);
  const auto* type_and_data = reinterpret_cast<const Bytef*>(png.data() + kIhdrType);
  // The CRC covers type and data, 4 + 13 bytes. It is recomputed so the chunk passes its checksum
  // and only the claimed size can cause the refusal.
  put_big_endian(png, kIhdrCrc, static_cast<std::uint32_t>(crc32(0, type_and_data, 4 + 13)), 4);
  return png;
}

class ComprimirImagemTest : public ::testing::Test {
 protected:
  // The program folder lives in a per-test temporary home, so the allowed Imagem_Mobile tree
  // starts empty each time.
  ComprimirImagemTest() { options_.program_folder = home_.path() / "programa"; }

  std::filesystem::path scratch(const char* name) const {
    return options_.program_folder / "Imagem_Mobile" / "001" / name;
  }
  // Sources are written under home/erp, outside the program folder, since only the destination is
  // restricted.
  std::filesystem::path source(const char* name, std::string_view bytes) const {
    const auto path = home_.path() / "erp" / name;
    write_file(path, bytes);
    return path;
  }

  test_support::TemporaryFolder home_;
  remote::ServiceOptions options_;
};

TEST_F(ComprimirImagemTest, MixedCasePngExtensionIsSavedAgainAsPng) {
  // scratch("") ends in a separator, so its parent is the 001 folder, which is created so the only
  // allowed destination exists.
  std::filesystem::create_directories(scratch("").parent_path());
  ComprimirImagem(options_, 30, source("foto.Png", test_support::sample_png()),
                  scratch("foto.Png"));
  const std::string copy = read_file(scratch("foto.Png"));
  EXPECT_TRUE(test_support::has_png_signature(copy));
}

TEST_F(ComprimirImagemTest, PngAnywhereInThePathCountsNotOnlyTheExtension) {
  std::filesystem::create_directories(scratch("").parent_path());
  ComprimirImagem(options_, 30, source("arquivo.png.bak", test_support::sample_png()),
                  scratch("a.bak"));
  EXPECT_TRUE(test_support::has_png_signature(read_file(scratch("a.bak"))));
}

TEST_F(ComprimirImagemTest, JpegIsEncodedAgainAtTheAbsoluteQuality) {
  std::filesystem::create_directories(scratch("").parent_path());
  const auto original = source("foto.jpg", test_support::sample_jpeg(95));
  // The sample is encoded at quality 95, whose luminance DC step is 2. A changed step therefore
  // proves the picture was encoded again.
  ASSERT_EQ(test_support::luminance_dc_quantizer(read_file(original)), 2);

  struct Case {
    int quality;
    int dc_step;
  };
  // 27 and 3 follow the usual scaling of base step 16: quality 30 scales by 5000 / 30 = 166%, (16
  // * 166 + 50) / 100 = 27. Quality 90 scales by 20%, giving 3. A quality of -30 gives the same as
  // 30.
  for (const Case& c : {Case{30, 27}, Case{-30, 27}, Case{90, 3}}) {
    ComprimirImagem(options_, c.quality, original, scratch("foto.jpg"));
    const std::string copy = read_file(scratch("foto.jpg"));
    EXPECT_TRUE(test_support::has_jpeg_signature(copy));
    EXPECT_EQ(test_support::luminance_dc_quantizer(copy), c.dc_step) << "quality " << c.quality;
    const auto picture = services::pictures::decode_jpeg(copy);
    // Encoding again keeps the 24 x 16 size, with no resizing.
    EXPECT_EQ(picture.width, 24);
    EXPECT_EQ(picture.height, 16);
  }
}

// The format comes from the name, so PNG bytes named .jpg, JPEG bytes named .png, and text all
// fail alike.
TEST_F(ComprimirImagemTest, FileOfTheWrongFormatRaisesAndWritesNothing) {
  std::filesystem::create_directories(scratch("").parent_path());
  EXPECT_THROW(ComprimirImagem(options_, 30, source("png.jpg", test_support::sample_png()),
                               scratch("x.jpg")),
               services::PictureError);
  EXPECT_THROW(ComprimirImagem(options_, 30, source("jpeg.png", test_support::sample_jpeg()),
                               scratch("x.png")),
               services::PictureError);
  EXPECT_THROW(
      ComprimirImagem(options_, 30, source("lixo.jpg", "isto não é imagem"), scratch("y.jpg")),
      services::PictureError);
  EXPECT_FALSE(std::filesystem::exists(scratch("x.jpg")));
  EXPECT_FALSE(std::filesystem::exists(scratch("y.jpg")));
}

// Both files are a few hundred bytes, so the refusal must come from the header's claimed size. No
// destination may appear.
TEST_F(ComprimirImagemTest, PictureClaimingAHugeSizeIsRefusedWithoutDecodingIt) {
  std::filesystem::create_directories(scratch("").parent_path());
  struct Case {
    const char* name;
    std::string bytes;
  };
  for (const Case& c : {Case{"bomba.jpg", jpeg_claiming_huge_size()},
                        Case{"bomba.png", png_claiming_huge_size()}}) {
    EXPECT_THROW(ComprimirImagem(options_, 30, source(c.name, c.bytes), scratch(c.name)),
                 services::PictureError)
        << c.name;
    EXPECT_FALSE(std::filesystem::exists(scratch(c.name))) << c.name;
  }
}

TEST_F(ComprimirImagemTest, MissingSourceRaises) {
  std::filesystem::create_directories(scratch("").parent_path());
  // A missing source is reported by the filesystem layer, not as a PictureError.
  EXPECT_THROW(ComprimirImagem(options_, 30, home_.path() / "nao-existe.jpg", scratch("z.jpg")),
               std::filesystem::filesystem_error);
}

TEST_F(ComprimirImagemTest, DestinationOutsideTheScratchFoldersIsRefused) {
  const auto original = source("foto.jpg", test_support::sample_jpeg());
  // Refused destinations: outside the program folder, a different subfolder, a path that climbs
  // back out with "..", and a sibling folder whose name only begins with Imagem_Mobile.
  for (const auto& destination :
       {home_.path() / "fora.jpg", options_.program_folder / "LOG" / "x.jpg",
        options_.program_folder / "Imagem_Mobile" / ".." / "x.jpg",
        options_.program_folder / "Imagem_Mobile2" / "x.jpg"}) {
    EXPECT_THROW(ComprimirImagem(options_, 30, original, destination), services::PathRefused)
        << destination;
    EXPECT_FALSE(std::filesystem::exists(destination)) << destination;
  }
}

}  // namespace
