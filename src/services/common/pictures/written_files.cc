#include "services/common/pictures/written_files.h"

#include <system_error>

namespace services::pictures {

void WrittenFiles::delete_all(const std::function<void(const std::string&)>& log) {
  for (const Entry& entry : entries_) {
    try {
      std::error_code ignored;
      if (std::filesystem::is_regular_file(entry.local_path, ignored)) {
        std::filesystem::remove(entry.local_path, ignored);
      }
      log("Deletando arquivo : " + entry.erp_path);
    } catch (...) {
      // A failing clean-up must not hide the error that caused it.
    }
  }
  entries_.clear();
}

}  // namespace services::pictures
