/*
 * Removes the files directly inside one folder and swallows every error it meets.
 */
#include "services/common/pictures/delete_files_in.h"

#include <system_error>

namespace services::pictures {

void delete_files_in(const std::filesystem::path& folder) {
  std::error_code error;
  // A failure to open the folder or to advance stops the loop without throwing.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    // symlink_status keeps a link to a folder from counting as a folder, so the link itself is
    // removed.
    if (entry->symlink_status(ignored).type() == std::filesystem::file_type::directory) continue;
    std::filesystem::remove(entry->path(), ignored);
  }
}

}  // namespace services::pictures
