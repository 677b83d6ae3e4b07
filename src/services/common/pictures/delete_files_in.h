#pragma once

#include <filesystem>

namespace services::pictures {

// Deletes every file directly inside `folder`; sub-folders and the folder
// itself stay, a file that cannot be deleted is skipped. A missing folder is
// not an error. Logs nothing.
void delete_files_in(const std::filesystem::path& folder);

}  // namespace services::pictures
