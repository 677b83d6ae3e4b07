#pragma once

#include <string>

namespace report {

struct Rgb {
  double red = 0;
  double green = 0;
  double blue = 0;

  // From 0-255 components, as colours are usually written.
  static constexpr Rgb bytes(int red, int green, int blue) {
    return {red / 255.0, green / 255.0, blue / 255.0};
  }
};

enum class Align { kLeft, kCenter, kRight };
enum class VerticalAlign { kTop, kCenter };

// How one run of text looks. `family` is the family a layout asks for
// ("Arial", "Calibri"); font_families.h says which installed font draws it.
struct TextStyle {
  std::string family = "Arial";
  double size_pt = 8;
  bool bold = false;
  Rgb color;
  Align align = Align::kLeft;
  VerticalAlign vertical = VerticalAlign::kTop;
};

}  // namespace report
