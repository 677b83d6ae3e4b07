#include "services/common/pictures/device_picture.h"

#include <system_error>

#include "services/common/pictures/base64.h"
#include "services/common/pictures/comprimir_imagem.h"
#include "services/common/pictures/delete_files_in.h"
#include "services/common/pictures/file_bytes.h"
#include "services/common/pictures/jpeg_codec.h"
#include "services/common/pictures/path_mapping.h"
#include "services/common/pictures/picture_name.h"
#include "services/common/pictures/png_codec.h"
#include "services/common/pictures/scratch_folders.h"

namespace services::pictures {

namespace {

// Loading the copy proves it is a whole picture of the format its name says.
void check_picture(const std::filesystem::path& name, const std::string& bytes) {
  if (names_a_png(name)) {
    check_png(bytes);
  } else {
    decode_jpeg(bytes);
  }
}

// A path that names no folder (a picture filed while its image-root parameter
// was empty: "\\foto.jpg" or "foto.jpg") would be read from the disk's root
// or the working folder; such a picture is missing, not looked for there.
bool outside_any_image_folder(const std::filesystem::path& path) {
  return path.parent_path() == path.root_path();
}

}  // namespace

std::filesystem::path prepare_operator_picture_folder(const remote::ServiceOptions& options,
                                                      std::string_view cd_operador) {
  const std::filesystem::path folder = operator_picture_folder(options, cd_operador);
  delete_files_in(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::string device_picture_base64(const remote::ServiceOptions& options, std::string_view erp_path,
                                  const std::filesystem::path& scratch_folder) {
  const std::filesystem::path source = local_path(erp_path, options);
  std::error_code error;
  if (outside_any_image_folder(source) || !std::filesystem::is_regular_file(source, error))
    return {};
  const std::filesystem::path copy = scratch_folder / source.filename();
  ComprimirImagem(options, kDevicePictureQuality, source, copy);
  const std::string bytes = read_file_bytes(copy);
  check_picture(copy.filename(), bytes);
  return encode_base64(bytes);
}

}  // namespace services::pictures
