#include "services/common/pictures/written_files.h"

#include <system_error>

namespace services::pictures {

void WrittenFiles::delete_all(const std::function<void(const std::string&)>& log) {
  for (const std::filesystem::path& path : paths_) {
    try {
      std::error_code ignored;
      if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
      log("Deletando arquivo : " + path.string());
    } catch (...) {
      // A failing clean-up must not hide the error that caused it.
    }
  }
  paths_.clear();
}

}  // namespace services::pictures
