#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "services/files/written_files.h"

namespace remote {
class CallContext;
}

namespace services::files {

// Where uploads put pictures and how: folders named by ERP parameters in the
// ERP's (Windows) form, translated to local paths by local_path(); Base64
// decoding; the written-files list for the clean-up of a failed upload.
// One store per upload call; not thread-safe.
class PictureStore {
 public:
  explicit PictureStore(remote::CallContext& context) : context_(context) {}

  // The image root named by parameter `key`: VALOR of that PARAMETRO row
  // ("" when the row is missing) without one trailing backslash, ERP form.
  // Throws db::DatabaseError.
  std::string image_root(std::string_view key);

  // root + "\" + name + "\" (ERP form).
  static std::string sub_folder(std::string_view root, std::string_view name);
  // folder + "\" + file name (ERP form): the path an ERP record stores.
  static std::string erp_file_path(std::string_view folder, std::string_view file_name);

  // Creates the folder (ERP form) with any missing parents when it does not
  // exist. Throws std::filesystem::filesystem_error.
  void make_folder(std::string_view erp_folder);

  // Stores one picture: refuses a file name that is not a safe name part
  // (PathRefused, nothing written), makes the folder, enters the full path in
  // the written-files list, decodes `base64` (InvalidBase64) and writes the
  // bytes, replacing any file of that name. Returns the ERP form of the path.
  std::string store(std::string_view erp_folder, std::string_view file_name, std::string_view base64);

  // Deletes what this store wrote, logging each entry (see WrittenFiles).
  void delete_written_files();

  const WrittenFiles& written_files() const { return written_; }

 private:
  remote::CallContext& context_;
  WrittenFiles written_;
};

}  // namespace services::files
