#pragma once

#include <string_view>

namespace services::pictures {

// True when `text` holds a NUL byte or another control character (below
// 0x20, or 0x7F). The system calls end a path at its first NUL, so a path
// checked whole would be used cut short; no name the ERP files needs one.
bool has_control_character(std::string_view text);

// Throws PathRefused naming `what` (for example "caminho") when `text` holds
// a control character; the text itself is not repeated in the message.
void require_no_control_character(std::string_view what, std::string_view text);

// True when `part`, a piece of a file or folder name that a device sent (an
// operator code, a scanned key), cannot leave the folder it is put into: it
// holds no "/", no "\", no ".." and no control character (NUL included).
bool is_safe_name_part(std::string_view part);

// Throws PathRefused naming `what` (for example "chave") when `part` is not safe.
void require_safe_name_part(std::string_view what, std::string_view part);

}  // namespace services::pictures
