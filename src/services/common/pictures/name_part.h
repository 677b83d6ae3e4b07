#pragma once

#include <string_view>

namespace services::pictures {

// True when `part`, a piece of a file or folder name that a device sent (an
// operator code, a scanned key), cannot leave the folder it is put into: it
// holds no "/", no "\", no ".." and no NUL character.
bool is_safe_name_part(std::string_view part);

// Throws PathRefused naming `what` (for example "chave") when `part` is not safe.
void require_safe_name_part(std::string_view what, std::string_view part);

}  // namespace services::pictures
