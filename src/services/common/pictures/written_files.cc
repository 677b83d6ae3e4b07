#include "services/common/pictures/written_files.h"

#include <system_error>

namespace services::pictures {

namespace {

// Deletes the entry's local file if it is one and logs its ERP path; never
// throws, so a failing clean-up cannot hide the error that caused it.
template <typename Entry>
void delete_one(const Entry& entry, const std::function<void(const std::string&)>& log) {
  try {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(entry.local_path, ignored)) {
      std::filesystem::remove(entry.local_path, ignored);
    }
    log("Deletando arquivo : " + entry.erp_path);
  } catch (...) {
  }
}

}  // namespace

void WrittenFiles::delete_all(const std::function<void(const std::string&)>& log) {
  for (const Entry& entry : entries_) delete_one(entry, log);
  entries_.clear();
}

void WrittenFiles::delete_last(const std::function<void(const std::string&)>& log) {
  if (entries_.empty()) return;
  delete_one(entries_.back(), log);
  entries_.pop_back();
}

}  // namespace services::pictures
