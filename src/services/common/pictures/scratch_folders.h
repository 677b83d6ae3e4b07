#pragma once

#include <filesystem>
#include <string_view>

namespace remote {
struct ServiceOptions;
}

namespace services::pictures {

// The server's own scratch folders under the program folder: pictures copied
// for the devices ("Imagem_Mobile", one sub-folder per operator), PDF documents
// ("Relatorio") and pictures that failed to store ("Erro_imagem").
inline constexpr std::string_view kPictureScratchFolder = "Imagem_Mobile";
inline constexpr std::string_view kReportScratchFolder = "Relatorio";
inline constexpr std::string_view kFailedPictureFolder = "Erro_imagem";

// The operator's picture scratch folder: <program folder>/Imagem_Mobile/<operator>.
// Throws PathRefused when the operator code is not a safe name part.
std::filesystem::path operator_picture_folder(const remote::ServiceOptions& options,
                                              std::string_view cd_operador);

// `path` resolved (relative paths against the program folder, symbolic links
// followed) when it is one of the scratch folders or lies inside one; throws
// PathRefused otherwise, and before anything else when the path holds a
// control character (a NUL would cut it short). The path need not exist.
std::filesystem::path confined_to_scratch(const std::filesystem::path& path,
                                          const remote::ServiceOptions& options);

}  // namespace services::pictures
