#pragma once

#include <filesystem>
#include <string>

namespace remote {
class CallContext;
}

namespace services::files {

// Deletes every file directly inside `folder`; sub-folders and the folder
// itself stay, a file that cannot be deleted is skipped. A missing folder is
// not an error. Logs nothing.
void delete_files_in(const std::filesystem::path& folder);

// RemoveArquivo (published): delete_files_in for the folder `vCaminho` (a
// Windows-form path is accepted and translated like a database path; a
// relative one is taken under the program folder). The folder must be one of
// the server's scratch folders or lie inside one; otherwise PathRefused is
// thrown and nothing is deleted.
void RemoveArquivo(remote::CallContext& context, const std::string& vCaminho);

}  // namespace services::files
