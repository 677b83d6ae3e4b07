#include "services/common/pictures/name_part.h"

#include <string>

#include "services/common/error_kinds.h"

namespace services::pictures {

bool is_safe_name_part(std::string_view part) {
  return part.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         part.find("..") == std::string_view::npos;
}

void require_safe_name_part(std::string_view what, std::string_view part) {
  if (!is_safe_name_part(part)) {
    throw PathRefused("Nome recusado (" + std::string(what) + "): " + std::string(part));
  }
}

}  // namespace services::pictures
