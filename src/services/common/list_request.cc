/*
 * Maps a request's vTipo text to the list mode it selects.
 */
#include "services/common/list_request.h"

namespace services {

ListMode list_mode(std::string_view vTipo) {
  if (vTipo == "T") return ListMode::Count;
  if (vTipo == "I") return ListMode::Window;
  return ListMode::All;
}

}  // namespace services
