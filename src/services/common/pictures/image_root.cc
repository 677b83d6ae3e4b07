/*
 * Refuses an image-root parameter that is empty before any upload path is built from it.
 */
#include "services/common/pictures/image_root.h"

#include "services/common/error_kinds.h"

namespace services::pictures {

std::string require_image_root(std::string_view parameter_key, std::string_view value) {
  // find_first_not_of returns npos both for "" and for text of only spaces and tabs, such as "
  // \t". Any other value is returned unchanged and untrimmed.
  if (value.find_first_not_of(" \t") == std::string_view::npos) {
    throw PathRefused("Pasta de imagens não configurada: o parâmetro " +
                      std::string(parameter_key) + " está vazio ou não existe");
  }
  return std::string(value);
}

}  // namespace services::pictures
