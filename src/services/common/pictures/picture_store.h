#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "services/common/pictures/file_reference.h"
#include "services/common/pictures/upload_journal.h"
#include "services/common/pictures/written_files.h"

namespace remote {
class CallContext;
}

namespace services::pictures {

// Where uploads put pictures and how: folders in the ERP's (Windows) form,
// translated to local paths by local_path(); Base64 decoding; the
// written-files list for the clean-up of a failed upload; the upload's
// journal under the program folder, so that a crash in the middle of the
// upload leaves nothing that the start-up recovery cannot clear.
// One store per upload call; not thread-safe.
//
// Destroy the store only once the upload's transaction is over (committed, or
// rolled back after delete_written_files()): destruction settles the journal.
class PictureStore {
 public:
  explicit PictureStore(remote::CallContext& context);

  // folder + "\" + file name (ERP form): the path an ERP record stores.
  static std::string erp_file_path(std::string_view folder, std::string_view file_name);

  // Creates the folder (ERP form) with any missing parents when it does not
  // exist. Throws std::filesystem::filesystem_error.
  void make_folder(std::string_view erp_folder);

  // Stores one picture: refuses a file name that is not a safe name part
  // (PathRefused), decodes `base64` (InvalidBase64) and refuses more decoded
  // bytes than options().picture_limit (PictureTooLarge), all before anything
  // is written; then makes the folder, enters the full path and `reference`
  // (the row that will refer to the file; see file_reference.h) in the
  // journal and in the written-files list, and writes the bytes, replacing
  // any file of that name. A write that fails takes its file back at once.
  // Returns the ERP form of the path.
  std::string store(std::string_view erp_folder, std::string_view file_name,
                    std::string_view base64, const FileReference& reference);

  // The picture's record: runs with the ERP path of the file just written.
  using Record = std::function<void(const std::string& erp_path)>;

  // store(), then `record`; when the record fails the file is deleted at once
  // (a file no row refers to would stay forever once the upload commits) and
  // the error goes on to the caller.
  std::string store_recorded(std::string_view erp_folder, std::string_view file_name,
                             std::string_view base64, const FileReference& reference,
                             const Record& record);

  // Deletes what this store wrote, logging each entry (see WrittenFiles).
  void delete_written_files();

 private:
  // store() without counting the picture as stored.
  std::string write_picture(std::string_view erp_folder, std::string_view file_name,
                            std::string_view base64, const FileReference& reference);
  void take_back_last();

  remote::CallContext& context_;
  UploadJournal journal_;
  WrittenFiles written_;
};

}  // namespace services::pictures
