#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace remote {
struct ServiceOptions;
}

namespace services::pictures {

// The quality pictures are recompressed at before they travel to a device.
inline constexpr int kDevicePictureQuality = 30;

// Empties the operator's picture scratch folder (<program folder>/
// Imagem_Mobile/<operator>: its files go, sub-folders stay) and creates it with
// any missing parent. Returns the folder. Throws PathRefused for an unsafe
// operator code, std::filesystem::filesystem_error when it cannot be created.
std::filesystem::path prepare_operator_picture_folder(const remote::ServiceOptions& options,
                                                      std::string_view cd_operador);

// A picture as a device receives it: the ERP's picture file `erp_path` is
// copied into `scratch_folder` under its own file name through ComprimirImagem
// at kDevicePictureQuality, the copy is loaded as PNG (".PNG" in the
// upper-cased name) or JPEG, and its bytes come back in Base64.
// Returns "" when the file does not exist or lies directly under the disk's
// root or the working folder (a picture filed with no image root). Throws PictureError,
// std::filesystem::filesystem_error or PathRefused when it cannot be done.
std::string device_picture_base64(const remote::ServiceOptions& options, std::string_view erp_path,
                                  const std::filesystem::path& scratch_folder);

}  // namespace services::pictures
