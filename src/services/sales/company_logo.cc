/*
 * Chooses a decoder for the stored logo bytes by their leading signature and turns each decoding
 * failure into a logged absence. PNG bytes are checked and kept as they are. JPEG bytes are
 * decoded to pixels, and the original bytes are passed along with them. Only the two picture error
 * kinds are caught; any other exception propagates to the caller.
 */
#include "services/sales/company_logo.h"

#include "services/common/error_kinds.h"
#include "services/common/pictures/jpeg_codec.h"
#include "services/common/pictures/png_codec.h"

namespace services::sales {

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegSignature = "\xFF\xD8\xFF";
constexpr std::string_view kLogLead = "Logotipo da empresa não utilizado: ";

report::Picture png_logo(std::string_view bytes) {
  pictures::check_png(bytes);  // complete, and within the server's picture size limit
  return report::Picture::from_png(bytes);
}

report::Picture jpeg_logo(std::string_view bytes) {
  const pictures::JpegPicture jpeg = pictures::decode_jpeg(bytes);
  return report::Picture::from_pixels(jpeg.width, jpeg.height, jpeg.components, jpeg.pixels, bytes);
}

}  // namespace

std::optional<report::Picture> company_logo(std::string_view bytes,
                                            const std::function<void(const std::string&)>& log) {
  // Empty bytes are the normal no-logo case and are not logged.
  if (bytes.empty()) return std::nullopt;
  try {
    if (bytes.starts_with(kPngSignature)) return png_logo(bytes);
    if (bytes.starts_with(kJpegSignature)) return jpeg_logo(bytes);
    log(std::string(kLogLead) + "formato não reconhecido (somente PNG ou JPEG)");
  } catch (const PictureError& error) {
    log(std::string(kLogLead) + error.what());
  } catch (const report::PictureUnreadable& error) {
    log(std::string(kLogLead) + error.what());
  }
  return std::nullopt;
}

}  // namespace services::sales
