#pragma once

#include <string>
#include <string_view>

namespace report {

// The installed font that draws a family a layout asks for. Documents are
// designed with Windows fonts; the server draws them with their metric twins,
// which set text in the same widths: Arial → Liberation Sans, Calibri →
// Carlito. Any other family is returned unchanged.
std::string installed_family(std::string_view family);

}  // namespace report
