/*
 * Empties a scratch folder for the published RemoveArquivo. vCaminho is translated to a local path
 * and checked against the server's scratch folders. Only then are the files directly inside it
 * deleted, so a refused path deletes nothing.
 */
#include "services/files/files_methods.h"

#include "remote/call_context.h"
#include "services/common/pictures/delete_files_in.h"
#include "services/common/pictures/path_mapping.h"
#include "services/common/pictures/scratch_folders.h"

namespace services::files {

void RemoveArquivo(remote::CallContext& context, const std::string& vCaminho) {
  const remote::ServiceOptions& options = context.options();
  pictures::delete_files_in(
      pictures::confined_to_scratch(pictures::local_path(vCaminho, options), options));
}

}  // namespace services::files
