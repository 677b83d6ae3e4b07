// What the report layer's PDF carries: embedded fonts for the designed
// families, no encryption, the title, pictures from PNG and JPEG files.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "pdf_tools.h"
#include "report/font_families.h"
#include "report/pdf_document.h"
#include "report/picture.h"
#include "report/units.h"
#include "sample_pictures.h"
#include "services/common/pictures/jpeg_codec.h"

namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

// Sets only family and bold, leaving every other TextStyle field at its default.
report::TextStyle style(const char* family, bool bold = false) {
  report::TextStyle style;
  style.family = family;
  style.bold = bold;
  return style;
}

// Arial and Calibri are drawn with Liberation Sans and Carlito, while DejaVu Sans is kept as
// named.
TEST(FontFamilies, DesignedFamiliesAreDrawnByTheirMetricTwins) {
  EXPECT_EQ(report::installed_family("Arial"), "Liberation Sans");
  EXPECT_EQ(report::installed_family("Calibri"), "Carlito");
  EXPECT_EQ(report::installed_family("DejaVu Sans"), "DejaVu Sans");
}

TEST(PdfDocument, EmbedsTheFontsOfItsTextAndIsNotEncrypted) {
  report::PdfDocument document("Cotação 7");
  const report::Canvas page = document.page();
  page.text({10, 10, 100, 5}, "Relatório em Arial", style("Arial"));
  page.text({10, 20, 100, 5}, "Negrito", style("Arial", true));
  page.text({10, 30, 100, 5}, "Títulos em Calibri", style("Calibri"));
  const std::string pdf = document.finish();

  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(test_support::pdf_info(pdf, "Title"), "Cotação 7");
  EXPECT_EQ(test_support::pdf_info(pdf, "Encrypted"), "no");
  // 595.276 by 841.89 points is 210 by 297 mm at 72 points to the inch.
  EXPECT_EQ(test_support::pdf_info(pdf, "Page size"), "595.276 x 841.89 pts (A4)");
  const std::string fonts = test_support::pdf_fonts(pdf);
  // The trailing space keeps LiberationSans from matching LiberationSans-Bold, and the leading +
  // matches the tag carried by a subset font's name.
  for (const char* font : {"LiberationSans ", "LiberationSans-Bold ", "Carlito "}) {
    SCOPED_TRACE(font);
    const std::size_t at = fonts.find(std::string("+") + font);
    ASSERT_NE(at, std::string::npos) << fonts;
    const std::string line = fonts.substr(at, fonts.find('\n', at) - at);
    // The first two yes columns are read as embedded and subset, as the message says; the third
    // may be either.
    EXPECT_THAT(line, MatchesRegex(".* yes +yes +(yes|no) .*")) << "embedded subset: " << line;
  }
  EXPECT_THAT(test_support::pdf_page_text(pdf, 1), HasSubstr("Títulos em Calibri"));
}

// The right edge of the text drawn in a box from x 10 mm of `width` mm, in points.
double text_right_edge(double width) {
  report::PdfDocument document("teste");
  document.page().text({10, 10, width, 5}, "Um nome de produto longo demais para a coluna",
                       style("Arial"));
  double right = 0;
  for (const test_support::PdfWord& word : test_support::pdf_page_words(document.finish(), 1)) {
    right = std::max(right, word.x_max);
  }
  return right;
}

// A box starting at 10 mm and 20 mm wide ends at 30 mm, about 85 points. The text must stop within
// it yet pass 25 mm, so it is cut rather than dropped.
TEST(PdfDocument, LongTextIsCutShortInsideItsBox) {
  EXPECT_GT(text_right_edge(200), report::points(30)) << "the whole text is wider than 20 mm";
  EXPECT_LE(text_right_edge(20), report::points(30));
  EXPECT_GT(text_right_edge(20), report::points(25)) << "and fills the box";
}

TEST(Picture, ReadsPngFiles) {
  const report::Picture picture = report::Picture::from_png(test_support::sample_png());
  EXPECT_EQ(picture.width(), 24);
  EXPECT_EQ(picture.height(), 16);
}

TEST(Picture, RefusesWhatItCannotRead) {
  const std::string png = test_support::sample_png();
  EXPECT_THROW(report::Picture::from_png("GIF89a......"), report::PictureUnreadable);
  // Half of a valid PNG is refused, as is data that is not a PNG at all.
  EXPECT_THROW(report::Picture::from_png(png.substr(0, png.size() / 2)), report::PictureUnreadable);
  // from_pixels takes width, height, components and pixels. 2 by 2 with 3 components needs 12
  // bytes, so 11 are refused; 2 components are refused even with a matching 8 bytes; a zero width
  // is refused.
  EXPECT_THROW(report::Picture::from_pixels(2, 2, 3, std::vector<unsigned char>(11)),
               report::PictureUnreadable);
  EXPECT_THROW(report::Picture::from_pixels(2, 2, 2, std::vector<unsigned char>(8)),
               report::PictureUnreadable);
  EXPECT_THROW(report::Picture::from_pixels(0, 2, 1, {}), report::PictureUnreadable);
}

std::string pdf_with(const report::Picture& picture) {
  report::PdfDocument document("teste");
  document.page().picture({3, 2, 35, 15}, picture);
  return document.finish();
}

TEST(Picture, PngAndJpegPicturesAreDrawnJpegFilesTravelAsTheyAre) {
  EXPECT_EQ(test_support::pdf_image_count(
                pdf_with(report::Picture::from_png(test_support::sample_png()))),
            1);

  const std::string jpeg = test_support::sample_jpeg();
  const services::pictures::JpegPicture decoded = services::pictures::decode_jpeg(jpeg);
  // The fifth argument hands over the JPEG file's own bytes, which the check below finds unchanged
  // inside the PDF.
  const std::string pdf = pdf_with(report::Picture::from_pixels(
      decoded.width, decoded.height, decoded.components, decoded.pixels, jpeg));
  EXPECT_EQ(test_support::pdf_image_count(pdf), 1);
  EXPECT_NE(pdf.find(jpeg), std::string::npos) << "the JPEG file is embedded byte for byte";
}

TEST(Picture, GreyAndCmykPixelsBecomePictures) {
  // 4 by 3 pixels need 12 bytes with one grey component and 48 with four CMYK components.
  const std::vector<unsigned char> grey(4 * 3, 128);
  const std::vector<unsigned char> cmyk(4 * 3 * 4, 200);
  EXPECT_EQ(test_support::pdf_image_count(pdf_with(report::Picture::from_pixels(4, 3, 1, grey))),
            1);
  EXPECT_EQ(test_support::pdf_image_count(pdf_with(report::Picture::from_pixels(4, 3, 4, cmyk))),
            1);
}

}  // namespace
