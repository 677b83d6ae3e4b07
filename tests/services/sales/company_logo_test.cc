/*
 * Checks company_logo against sample images. PNG or JPEG bytes must give a picture. Empty bytes
 * must give nothing and log nothing. Bytes in another format, or truncated images, must give
 * nothing and log exactly one line through the callback passed in.
 */
#include <gtest/gtest.h>

#include "sample_pictures.h"
#include "services/sales/company_logo.h"

namespace {

using services::sales::company_logo;

struct LogoCase {
  const char* name;
  std::string bytes;
  bool drawn;
  const char* log_line;  // nullptr: nothing logged
};

TEST(CompanyLogo, DecodesPngAndJpegAndLogsAnythingElse) {
  const std::string png = test_support::sample_png();
  const std::string jpeg = test_support::sample_jpeg();
  const LogoCase cases[] = {
      {"PNG", png, true, nullptr},
      {"JPEG", jpeg, true, nullptr},
      {"none", "", false, nullptr},
      {"BMP", "BM6 not a supported format", false,
       "Logotipo da empresa não utilizado: formato não reconhecido (somente PNG ou JPEG)"},
      {"damaged PNG", png.substr(0, 40), false, "Logotipo da empresa não utilizado: "},
      {"damaged JPEG", jpeg.substr(0, 30), false, "Logotipo da empresa não utilizado: "},
  };
  for (const LogoCase& logo : cases) {
    SCOPED_TRACE(logo.name);
    std::vector<std::string> lines;
    const auto picture =
        company_logo(logo.bytes, [&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(picture.has_value(), logo.drawn);
    if (logo.log_line == nullptr) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      // Only the start of the line is fixed; for damaged images, the decoder's reason follows it.
      EXPECT_EQ(lines[0].rfind(logo.log_line, 0), 0u) << lines[0];
    }
  }
  // The decoded sample PNG must be 24 pixels wide.
  EXPECT_EQ(company_logo(png, [](const std::string&) {})->width(), 24);
}

}  // namespace
