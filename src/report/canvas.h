#pragma once

#include <string_view>

#include "report/text_style.h"

struct _cairo;
struct _PangoContext;

namespace report {

class Picture;

// A rectangle in millimetres, relative to the canvas's origin.
struct Box {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// Draws on the current page of a PdfDocument with its origin at a chosen
// point (a band's top-left corner); every length is in millimetres. A Canvas
// is a light view: it owns nothing and is valid while its document is.
class Canvas {
 public:
  Canvas(_cairo* cairo, _PangoContext* pango, double origin_x, double origin_y)
      : cairo_(cairo), pango_(pango), origin_x_(origin_x), origin_y_(origin_y) {}

  // The same page with the origin moved by (dx, dy).
  Canvas moved(double dx, double dy) const {
    return {cairo_, pango_, origin_x_ + dx, origin_y_ + dy};
  }

  // One line of text inside `box`, aligned as the style says, after a small
  // inner gap. Text wider than the box ends in "…".
  void text(const Box& box, std::string_view text, const TextStyle& style) const;

  // The width the text takes on one line, without the inner gap.
  double text_width(std::string_view text, const TextStyle& style) const;

  void fill_rectangle(const Box& box, const Rgb& color) const;

  // A horizontal line from (x, y) to (x + width, y).
  void rule(double x, double y, double width, double thickness, const Rgb& color) const;

  // The picture scaled to fit `box` with its proportions kept, centred in it.
  void picture(const Box& box, const Picture& picture) const;

  // Space between a text box's edge and its text, as report designers leave it.
  static constexpr double kTextGapX = 0.5;
  static constexpr double kTextGapY = 0.25;

 private:
  _cairo* cairo_;
  _PangoContext* pango_;
  double origin_x_;
  double origin_y_;
};

}  // namespace report
