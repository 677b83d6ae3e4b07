/*
 * Tests ComprimirImagem(options, quality, source, destination), which rewrites a picture into
 * program_folder/Imagem_Mobile/... Some sources are written as PNG and the rest as JPEG at the
 * quality's absolute value. Contents that don't match the chosen format raise PictureError without
 * writing. A missing source raises filesystem_error, and a destination outside the scratch folders
 * raises PathRefused.
 */
#include "services/files/comprimir_imagem.h"

#include <gtest/gtest.h>

#include "remote/call_context.h"
#include "sample_pictures.h"
#include "services/files/jpeg_codec.h"
#include "services/files/path_refused.h"
#include "services/files/picture_error.h"
#include "temporary_folder.h"

namespace {

using services::files::ComprimirImagem;
using test_support::read_file;
using test_support::write_file;

class ComprimirImagemTest : public ::testing::Test {
 protected:
  // scratch("") ends in a separator, so its parent_path is the 001 folder itself, which the tests
  // create before each call.
  ComprimirImagemTest() { options_.program_folder = home_.path() / "programa"; }

  std::filesystem::path scratch(const char* name) const {
    return options_.program_folder / "Imagem_Mobile" / "001" / name;
  }
  std::filesystem::path source(const char* name, std::string_view bytes) const {
    const auto path = home_.path() / "erp" / name;
    write_file(path, bytes);
    return path;
  }

  test_support::TemporaryFolder home_;
  remote::ServiceOptions options_;
};

TEST_F(ComprimirImagemTest, MixedCasePngExtensionIsSavedAgainAsPng) {
  std::filesystem::create_directories(scratch("").parent_path());
  ComprimirImagem(options_, 30, source("foto.Png", test_support::sample_png()), scratch("foto.Png"));
  const std::string copy = read_file(scratch("foto.Png"));
  EXPECT_TRUE(test_support::has_png_signature(copy));
}

TEST_F(ComprimirImagemTest, PngAnywhereInThePathCountsNotOnlyTheExtension) {
  std::filesystem::create_directories(scratch("").parent_path());
  // The destination a.bak says nothing of PNG, so the choice of format here comes from the source
  // path.
  ComprimirImagem(options_, 30, source("arquivo.png.bak", test_support::sample_png()), scratch("a.bak"));
  EXPECT_TRUE(test_support::has_png_signature(read_file(scratch("a.bak"))));
}

TEST_F(ComprimirImagemTest, JpegIsEncodedAgainAtTheAbsoluteQuality) {
  std::filesystem::create_directories(scratch("").parent_path());
  const auto original = source("foto.jpg", test_support::sample_jpeg(95));
  // At quality 95 the source's first DC step is 2, unlike every expected result, so a plain copy
  // of the original would fail the loop's checks.
  ASSERT_EQ(test_support::luminance_dc_quantizer(read_file(original)), 2);

  struct Case { int quality; int dc_step; };
  // 30 and -30 both give 27, so the sign of the quality is dropped; 90 gives 3.
  for (const Case& c : {Case{30, 27}, Case{-30, 27}, Case{90, 3}}) {
    ComprimirImagem(options_, c.quality, original, scratch("foto.jpg"));
    const std::string copy = read_file(scratch("foto.jpg"));
    EXPECT_TRUE(test_support::has_jpeg_signature(copy));
    EXPECT_EQ(test_support::luminance_dc_quantizer(copy), c.dc_step) << "quality " << c.quality;
    // Decoding confirms the 24×16 size survives re-encoding.
    const auto picture = services::files::decode_jpeg(copy);
    EXPECT_EQ(picture.width, 24);
    EXPECT_EQ(picture.height, 16);
  }
}

TEST_F(ComprimirImagemTest, FileOfTheWrongFormatRaisesAndWritesNothing) {
  std::filesystem::create_directories(scratch("").parent_path());
  // png.jpg holds PNG bytes yet is read as JPEG, so a name merely containing png does not pick
  // PNG. jpeg.png holds JPEG bytes and is read as PNG. Non-picture bytes fail too, and none of
  // these calls leaves a file.
  EXPECT_THROW(ComprimirImagem(options_, 30, source("png.jpg", test_support::sample_png()), scratch("x.jpg")),
               services::files::PictureError);
  EXPECT_THROW(ComprimirImagem(options_, 30, source("jpeg.png", test_support::sample_jpeg()), scratch("x.png")),
               services::files::PictureError);
  EXPECT_THROW(ComprimirImagem(options_, 30, source("lixo.jpg", "isto não é imagem"), scratch("y.jpg")),
               services::files::PictureError);
  EXPECT_FALSE(std::filesystem::exists(scratch("x.jpg")));
  EXPECT_FALSE(std::filesystem::exists(scratch("y.jpg")));
}

TEST_F(ComprimirImagemTest, MissingSourceRaises) {
  std::filesystem::create_directories(scratch("").parent_path());
  // A missing source raises the filesystem error, not PictureError.
  EXPECT_THROW(ComprimirImagem(options_, 30, home_.path() / "nao-existe.jpg", scratch("z.jpg")),
               std::filesystem::filesystem_error);
}

TEST_F(ComprimirImagemTest, DestinationOutsideTheScratchFoldersIsRefused) {
  const auto original = source("foto.jpg", test_support::sample_jpeg());
  // The cases include a path climbing out of Imagem_Mobile through '..' and a sibling,
  // Imagem_Mobile2, that only shares the prefix. Both must be refused, so the check cannot be a
  // plain string prefix test.
  for (const auto& destination :
       {home_.path() / "fora.jpg", options_.program_folder / "LOG" / "x.jpg",
        options_.program_folder / "Imagem_Mobile" / ".." / "x.jpg", options_.program_folder / "Imagem_Mobile2" / "x.jpg"}) {
    EXPECT_THROW(ComprimirImagem(options_, 30, original, destination), services::files::PathRefused)
        << destination;
    EXPECT_FALSE(std::filesystem::exists(destination)) << destination;
  }
}

}  // namespace
