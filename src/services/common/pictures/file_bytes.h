#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace services::pictures {

// The whole content of a file. Throws std::filesystem::filesystem_error when
// it cannot be read (missing, a folder, no permission).
std::string read_file_bytes(const std::filesystem::path& path);

// Writes `bytes` to `path`, replacing any file of that name. The folder must
// exist. Throws std::filesystem::filesystem_error when the file cannot be written.
void write_file_bytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace services::pictures
