/*
 * Draws text, filled boxes, horizontal rules and pictures for a Canvas. Each method adds the
 * canvas's origin to the box's millimetres and converts the result with points(). The cairo calls
 * are wrapped in cairo_save and cairo_restore, so the colour, line width or transform a method
 * sets does not leak into the next drawing. Text goes through a fresh one-line Pango layout from
 * one_line, whose family is first mapped by installed_family.
 */
#include "report/canvas.h"

#include <algorithm>
#include <string>

#include "report/cairo_handles.h"
#include "report/font_families.h"
#include "report/picture.h"
#include "report/units.h"

namespace report {

namespace {

PangoAlignment pango_alignment(Align align) {
  switch (align) {
    // kLeft breaks out to the shared return, so left alignment is the default.
    case Align::kCenter: return PANGO_ALIGN_CENTER;
    case Align::kRight: return PANGO_ALIGN_RIGHT;
    case Align::kLeft: break;
  }
  return PANGO_ALIGN_LEFT;
}

// A one-line layout of `text` in the style's font; its width is bounded (and
// the text ellipsized) when `width_pt` is positive.
detail::PangoLayoutHandle one_line(PangoContext* pango, std::string_view text,
                                   const TextStyle& style, double width_pt) {
  detail::PangoLayoutHandle layout(pango_layout_new(pango));
  detail::FontDescriptionHandle font(pango_font_description_new());
  const std::string family = installed_family(style.family);
  pango_font_description_set_family(font.get(), family.c_str());
  // Absolute size: in the surface's units, which are points.
  pango_font_description_set_absolute_size(font.get(), style.size_pt * PANGO_SCALE);
  pango_font_description_set_weight(font.get(),
                                    style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout.get(), font.get());
  // Single-paragraph mode shows line breaks as glyphs instead of starting new lines, which keeps
  // the text on one line.
  pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  if (width_pt > 0) {
    // Alignment is set only with a bounded width, since Pango aligns text inside the layout's
    // width.
    pango_layout_set_width(layout.get(), static_cast<int>(width_pt * PANGO_SCALE));
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(layout.get(), pango_alignment(style.align));
  }
  // The length is passed explicitly, so the string_view need not end in a null byte.
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  return layout;
}

}  // namespace

void Canvas::text(const Box& box, std::string_view text, const TextStyle& style) const {
  if (text.empty()) return;
  // The text area is the box minus the gap on both sides, kept at 0.1 mm or more so one_line still
  // receives a positive width and ellipsizes instead of leaving the layout unbounded.
  const double width_pt = points(std::max(box.width - 2 * kTextGapX, 0.1));
  detail::PangoLayoutHandle layout = one_line(pango_, text, style, width_pt);
  double top = origin_y_ + box.y + kTextGapY;
  // Centred text ignores kTextGapY. The layout height in Pango units is divided by PANGO_SCALE for
  // points, then by kPointsPerMillimetre for millimetres, and the spare height is split evenly: 4
  // mm of text in a 6 mm box starts 1 mm down.
  if (style.vertical == VerticalAlign::kCenter) {
    int height = 0;
    pango_layout_get_size(layout.get(), nullptr, &height);
    const double text_height_mm = static_cast<double>(height) / PANGO_SCALE / kPointsPerMillimetre;
    top = origin_y_ + box.y + (box.height - text_height_mm) / 2;
  }
  cairo_save(cairo_);
  cairo_set_source_rgb(cairo_, style.color.red, style.color.green, style.color.blue);
  cairo_move_to(cairo_, points(origin_x_ + box.x + kTextGapX), points(top));
  pango_cairo_show_layout(cairo_, layout.get());
  cairo_restore(cairo_);
}

double Canvas::text_width(std::string_view text, const TextStyle& style) const {
  // A zero width leaves the layout unbounded, so nothing is ellipsized and the full width is
  // measured.
  detail::PangoLayoutHandle layout = one_line(pango_, text, style, 0);
  int width = 0;
  pango_layout_get_size(layout.get(), &width, nullptr);
  return static_cast<double>(width) / PANGO_SCALE / kPointsPerMillimetre;
}

void Canvas::fill_rectangle(const Box& box, const Rgb& color) const {
  cairo_save(cairo_);
  cairo_set_source_rgb(cairo_, color.red, color.green, color.blue);
  cairo_rectangle(cairo_, points(origin_x_ + box.x), points(origin_y_ + box.y), points(box.width),
                  points(box.height));
  cairo_fill(cairo_);
  cairo_restore(cairo_);
}

void Canvas::rule(double x, double y, double width, double thickness, const Rgb& color) const {
  cairo_save(cairo_);
  cairo_set_source_rgb(cairo_, color.red, color.green, color.blue);
  cairo_set_line_width(cairo_, points(thickness));
  cairo_move_to(cairo_, points(origin_x_ + x), points(origin_y_ + y));
  cairo_rel_line_to(cairo_, points(width), 0);
  cairo_stroke(cairo_);
  cairo_restore(cairo_);
}

void Canvas::picture(const Box& box, const Picture& picture) const {
  // The smaller ratio fits both sides with the proportions kept: a 100×50 pixel picture in a 40×40
  // point box gets min(0.4, 0.8) = 0.4, drawn 40×20 points.
  const double scale =
      std::min(points(box.width) / picture.width(), points(box.height) / picture.height());
  const double drawn_width = picture.width() * scale;
  const double drawn_height = picture.height() * scale;
  cairo_save(cairo_);
  // Half the unused space goes before the picture on each axis, centring it (10 points down in the
  // example above); the scale is applied after the translation, so the offset stays in points
  // while the surface is painted in its own pixel units.
  cairo_translate(cairo_, points(origin_x_ + box.x) + (points(box.width) - drawn_width) / 2,
                  points(origin_y_ + box.y) + (points(box.height) - drawn_height) / 2);
  cairo_scale(cairo_, scale, scale);
  cairo_set_source_surface(cairo_, picture.surface(), 0, 0);
  cairo_paint(cairo_);
  cairo_restore(cairo_);
}

}  // namespace report
