/*
 * Prepares pictures for a device. An operator's picture folder is emptied of files and recreated.
 * A stored picture named by its ERP path is recompressed into a scratch folder, checked by loading
 * it back and returned as Base64. A picture missing on disk yields an empty text rather than an
 * error.
 */
#include "services/files/device_picture.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "services/files/base64.h"
#include "services/files/comprimir_imagem.h"
#include "services/files/file_bytes.h"
#include "services/files/jpeg_codec.h"
#include "services/files/path_mapping.h"
#include "services/files/png_codec.h"
#include "services/files/remove_arquivo.h"
#include "services/files/scratch_folders.h"

namespace services::files {

namespace {

bool is_png_name(const std::filesystem::path& name) {
  std::string upper = name.string();
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper.find(".PNG") != std::string::npos;
}

// Loading the copy proves it is a whole picture of the format its name says.
void check_picture(const std::filesystem::path& name, const std::string& bytes) {
  if (is_png_name(name)) {
    check_png(bytes);
  } else {
    // The decoded picture is discarded; the call only serves to throw when the bytes are not a
    // whole JPEG.
    decode_jpeg(bytes);
  }
}

}  // namespace

std::filesystem::path prepare_operator_picture_folder(const remote::ServiceOptions& options,
                                                      std::string_view cd_operador) {
  const std::filesystem::path folder = operator_picture_folder(options, cd_operador);
  // Files left in the folder are deleted before it is created again; sub-folders stay, and
  // create_directories does nothing when the folder already exists.
  delete_files_in(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::string device_picture_base64(const remote::ServiceOptions& options, std::string_view erp_path,
                                  const std::filesystem::path& scratch_folder) {
  const std::filesystem::path source = local_path(erp_path, options);
  std::error_code error;
  // The error code keeps a missing or unreadable source from throwing; such a picture gives ""
  // instead of Base64.
  if (!std::filesystem::is_regular_file(source, error)) return {};
  const std::filesystem::path copy = scratch_folder / source.filename();
  // The copy keeps the source's file name, so check_picture judges the format by that name;
  // ComprimirImagem confines the copy to the scratch folders.
  ComprimirImagem(options, kDevicePictureQuality, source, copy);
  const std::string bytes = read_file_bytes(copy);
  // The copy is read back and loaded, so a recompression that produced unreadable bytes throws
  // here instead of being encoded.
  check_picture(copy.filename(), bytes);
  return encode_base64(bytes);
}

}  // namespace services::files
