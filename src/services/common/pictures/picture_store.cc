/*
 * Stores uploaded pictures in the ERP's folders. The file name and Base64 size are checked and any
 * refusal counted; then the folder is made, the path entered in the journal and the written-files
 * list, and the bytes written. A failed write or a failed record deletes that file at once through
 * the written-files list. delete_written_files clears every file of a rolled-back upload. Paths
 * are built in ERP form and pass through local_path only to touch the disk.
 */
#include "services/common/pictures/picture_store.h"

#include "metrics/server_metrics.h"
#include "remote/call_context.h"
#include "services/common/error_kinds.h"
#include "services/common/pictures/base64.h"
#include "services/common/pictures/file_bytes.h"
#include "services/common/pictures/name_part.h"
#include "services/common/pictures/path_mapping.h"

namespace services::pictures {

namespace {

std::string too_large(std::uint64_t size, std::uint64_t limit) {
  return "Imagem com " + std::to_string(size) + " bytes, acima do limite de " +
         std::to_string(limit) + " bytes";
}

// The decoded bytes, refused above `limit`. Valid Base64 of n characters
// decodes to at least n / 4 * 3 - 2 bytes, so a picture far too large is
// refused before its bytes are decoded at all.
std::string decoded_within_limit(std::string_view base64, std::uint64_t limit) {
  // Four Base64 characters give three bytes, minus at most two of padding. With a limit of 1000,
  // 1340 characters give 1005, above 1002, so they are refused before decoding.
  const std::uint64_t least = base64.size() / 4 * 3;
  if (least > limit + 2) throw PictureTooLarge(too_large(least, limit));
  std::string bytes = decode_base64(base64);
  if (bytes.size() > limit) throw PictureTooLarge(too_large(bytes.size(), limit));
  return bytes;
}

// The picture's bytes once its name and size pass; a refusal is counted.
std::string checked_picture(std::string_view file_name, std::string_view base64,
                            std::uint64_t limit) {
  try {
    require_safe_name_part("arquivo", file_name);
    return decoded_within_limit(base64, limit);
  } catch (...) {
    metrics::server_metrics().pictures_refused.add();
    throw;
  }
}

}  // namespace

PictureStore::PictureStore(remote::CallContext& context)
    : context_(context), journal_(journal_folder(context.options().program_folder)) {}

std::string PictureStore::erp_file_path(std::string_view folder, std::string_view file_name) {
  return std::string(folder) + "\\" + std::string(file_name);
}

void PictureStore::make_folder(std::string_view erp_folder) {
  const std::filesystem::path folder = local_path(erp_folder, context_.options());
  // An ERP folder that maps to an empty path creates nothing, and an existing folder is left
  // alone.
  if (!folder.empty() && !std::filesystem::is_directory(folder)) {
    std::filesystem::create_directories(folder);
  }
}

std::string PictureStore::store(std::string_view erp_folder, std::string_view file_name,
                                std::string_view base64, const FileReference& reference) {
  const std::string erp_path = write_picture(erp_folder, file_name, base64, reference);
  metrics::server_metrics().pictures_stored.add();
  return erp_path;
}

std::string PictureStore::write_picture(std::string_view erp_folder, std::string_view file_name,
                                        std::string_view base64, const FileReference& reference) {
  const std::string bytes = checked_picture(file_name, base64, context_.options().picture_limit);
  make_folder(erp_folder);
  const std::string erp_path = erp_file_path(erp_folder, file_name);
  const std::filesystem::path path = local_path(erp_path, context_.options());
  // The journal entry reaches the disk before the file exists; if recording throws, nothing has
  // been added or written yet.
  journal_.record({path, erp_path, reference});
  written_.add(erp_path, path);
  try {
    write_file_bytes(path, bytes);
  } catch (...) {
    // Only this write's file is taken back; earlier pictures of the upload stay for the
    // transaction to decide.
    take_back_last();
    throw;
  }
  return erp_path;
}

std::string PictureStore::store_recorded(std::string_view erp_folder, std::string_view file_name,
                                         std::string_view base64, const FileReference& reference,
                                         const Record& record) {
  const std::string erp_path = write_picture(erp_folder, file_name, base64, reference);
  try {
    record(erp_path);
  } catch (...) {
    take_back_last();
    metrics::server_metrics().pictures_refused.add();  // its file is gone: not stored
    throw;
  }
  metrics::server_metrics().pictures_stored.add();
  return erp_path;
}

void PictureStore::take_back_last() {
  written_.delete_last([this](const std::string& line) { context_.log(line); });
}

void PictureStore::delete_written_files() {
  written_.delete_all([this](const std::string& line) { context_.log(line); });
}

}  // namespace services::pictures
