/*
 * Stores upload pictures as files under folders named by PARAMETRO rows. Paths are built in the
 * ERP's backslash form and translated by local_path for each folder and file. Every file is
 * entered in the written-files list before its bytes are written, so delete_written_files can take
 * back a failed upload. The ERP form is what store returns for the record.
 */
#include "services/files/picture_store.h"

#include "db/connection.h"
#include "db/sql_values.h"
#include "remote/call_context.h"
#include "services/files/base64.h"
#include "services/files/file_bytes.h"
#include "services/files/name_part.h"
#include "services/files/path_mapping.h"

namespace services::files {

std::string PictureStore::image_root(std::string_view key) {
  const db::ResultSet rows =
      context_.connection().query("SELECT VALOR FROM PARAMETRO WHERE CHAVE = " + db::quoted(key));
  std::string root = rows.empty() ? std::string() : rows.text(0, "VALOR");
  // For example "D:\Fotos\" becomes "D:\Fotos"; only one backslash is removed, and a missing row
  // or empty VALOR gives "".
  if (!root.empty() && root.back() == '\\') root.pop_back();
  return root;
}

std::string PictureStore::sub_folder(std::string_view root, std::string_view name) {
  // For example root "D:\Fotos" and name "Estoque" give "D:\Fotos\Estoque\".
  return std::string(root) + "\\" + std::string(name) + "\\";
}

std::string PictureStore::erp_file_path(std::string_view folder, std::string_view file_name) {
  return std::string(folder) + "\\" + std::string(file_name);
}

void PictureStore::make_folder(std::string_view erp_folder) {
  const std::filesystem::path folder = local_path(erp_folder, context_.options());
  // An empty local path creates nothing.
  if (!folder.empty() && !std::filesystem::is_directory(folder)) {
    std::filesystem::create_directories(folder);
  }
}

std::string PictureStore::store(std::string_view erp_folder, std::string_view file_name,
                                std::string_view base64) {
  // Checked before the folder is made, so a refused name leaves nothing on disk.
  require_safe_name_part("arquivo", file_name);
  make_folder(erp_folder);
  const std::string erp_path = erp_file_path(erp_folder, file_name);
  const std::filesystem::path path = local_path(erp_path, context_.options());
  // Entered before the write, so a file whose write fails part way is still in the list for
  // delete_written_files.
  written_.add(path);
  write_file_bytes(path, decode_base64(base64));
  return erp_path;
}

void PictureStore::delete_written_files() {
  // Each line WrittenFiles produces goes to the call's log.
  written_.delete_all([this](const std::string& line) { context_.log(line); });
}

}  // namespace services::files
