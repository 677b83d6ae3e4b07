#pragma once

#include <filesystem>
#include <string_view>

namespace services::pictures {

// Writes `bytes` to a new file with a unique name in `path`'s folder, then
// renames it onto `path`. Whoever opens `path` sees the previous file or the
// whole new one, never a half-written file nor a mix of two writers: the last
// rename wins. The folder must exist. Throws std::filesystem::filesystem_error
// when the file cannot be written; the temporary file is then removed.
void replace_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace services::pictures
