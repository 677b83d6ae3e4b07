#include "services/files/remove_arquivo.h"

#include <system_error>

#include "remote/call_context.h"
#include "services/files/path_mapping.h"
#include "services/files/scratch_folders.h"

namespace services::files {

void delete_files_in(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    if (entry->symlink_status(ignored).type() == std::filesystem::file_type::directory) continue;
    std::filesystem::remove(entry->path(), ignored);
  }
}

void RemoveArquivo(remote::CallContext& context, const std::string& vCaminho) {
  const remote::ServiceOptions& options = context.options();
  delete_files_in(confined_to_scratch(local_path(vCaminho, options), options));
}

}  // namespace services::files
