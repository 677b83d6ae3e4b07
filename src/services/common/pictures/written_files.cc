#include "services/common/pictures/written_files.h"

#include <system_error>

namespace services::pictures {

namespace {

void delete_one(const std::filesystem::path& path, const std::function<void(const std::string&)>& log) {
  try {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    log("Deletando arquivo : " + path.string());
  } catch (...) {
    // A failing clean-up must not hide the error that caused it.
  }
}

}  // namespace

void WrittenFiles::delete_all(const std::function<void(const std::string&)>& log) {
  for (const std::filesystem::path& path : paths_) delete_one(path, log);
  paths_.clear();
}

void WrittenFiles::delete_last(const std::function<void(const std::string&)>& log) {
  if (paths_.empty()) return;
  delete_one(paths_.back(), log);
  paths_.pop_back();
}

}  // namespace services::pictures
