#include "services/common/pictures/picture_store.h"

#include "remote/call_context.h"
#include "services/common/pictures/base64.h"
#include "services/common/pictures/file_bytes.h"
#include "services/common/pictures/name_part.h"
#include "services/common/pictures/path_mapping.h"

namespace services::pictures {

std::string PictureStore::erp_file_path(std::string_view folder, std::string_view file_name) {
  return std::string(folder) + "\\" + std::string(file_name);
}

void PictureStore::make_folder(std::string_view erp_folder) {
  const std::filesystem::path folder = local_path(erp_folder, context_.options());
  if (!folder.empty() && !std::filesystem::is_directory(folder)) {
    std::filesystem::create_directories(folder);
  }
}

std::string PictureStore::store(std::string_view erp_folder, std::string_view file_name,
                                std::string_view base64) {
  require_safe_name_part("arquivo", file_name);
  make_folder(erp_folder);
  const std::string erp_path = erp_file_path(erp_folder, file_name);
  const std::filesystem::path path = local_path(erp_path, context_.options());
  written_.add(erp_path, path);
  write_file_bytes(path, decode_base64(base64));
  return erp_path;
}

void PictureStore::delete_written_files() {
  written_.delete_all([this](const std::string& line) { context_.log(line); });
}

}  // namespace services::pictures
