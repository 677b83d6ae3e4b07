/*
 * Builds each operator's picture scratch folder and confines device-given paths to the three
 * scratch folders, comparing resolved paths element by element.
 */
#include "services/common/pictures/scratch_folders.h"

#include <algorithm>
#include <array>

#include "remote/call_context.h"
#include "services/common/error_kinds.h"
#include "services/common/pictures/name_part.h"

namespace services::pictures {

namespace {

bool starts_with_folder(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // Compares whole path elements, so "/p/Relatorio2/x" does not start with "/p/Relatorio".
  auto [folder_end, path_at] =
      std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return folder_end == folder.end();
}

std::filesystem::path resolved(const std::filesystem::path& path) {
  std::filesystem::path normal =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path)).lexically_normal();
  // A trailing slash leaves an empty last element, and "/p/Relatorio/" would then fail to match
  // "/p/Relatorio/x", so that element is dropped.
  if (normal.has_relative_path() && normal.filename().empty()) normal = normal.parent_path();
  return normal;
}

}  // namespace

std::filesystem::path operator_picture_folder(const remote::ServiceOptions& options,
                                              std::string_view cd_operador) {
  // Refusing "/" and ".." keeps the operator's folder exactly one level under Imagem_Mobile.
  require_safe_name_part("operador", cd_operador);
  return options.program_folder / kPictureScratchFolder /
         std::filesystem::path(std::string(cd_operador));
}

std::filesystem::path confined_to_scratch(const std::filesystem::path& path,
                                          const remote::ServiceOptions& options) {
  require_no_control_character("caminho", path.native());
  const std::filesystem::path target =
      resolved(path.is_absolute() ? path : options.program_folder / path);
  const std::array<std::string_view, 3> scratch = {kPictureScratchFolder, kReportScratchFolder,
                                                   kFailedPictureFolder};
  for (std::string_view name : scratch) {
    const std::filesystem::path folder = resolved(options.program_folder / name);
    if (starts_with_folder(target, folder)) return target;
  }
  // The path is not repeated: after the path mapping it may show the
  // server's own folders.
  throw PathRefused("Pasta fora das pastas de trabalho do servidor");
}

}  // namespace services::pictures
