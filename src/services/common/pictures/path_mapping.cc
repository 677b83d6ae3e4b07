/*
 * Turns ERP paths into local ones: with "\\srv\fotos" mapped to "/mnt/fotos", "\\srv\fotos\a.jpg"
 * becomes "/mnt/fotos/a.jpg".
 */
#include "services/common/pictures/path_mapping.h"

#include <algorithm>
#include <string>

#include "remote/call_context.h"

namespace services::pictures {

std::filesystem::path local_path(std::string_view erp_path, const remote::ServiceOptions& options) {
  std::string text(erp_path);
  for (const auto& [prefix, local_prefix] : options.path_mappings) {
    // Empty prefixes are skipped, the first match in list order wins, and the match is
    // case-sensitive.
    if (!prefix.empty() && erp_path.starts_with(prefix)) {
      text = local_prefix + std::string(erp_path.substr(prefix.size()));
      break;
    }
  }
  std::replace(text.begin(), text.end(), '\\', '/');
  return std::filesystem::path(text);
}

}  // namespace services::pictures
