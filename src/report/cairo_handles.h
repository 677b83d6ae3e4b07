/*
 * Each deleter calls the release function that its library pairs with that object type. The
 * aliases bind those deleters to std::unique_ptr, so a handle frees its object when it leaves
 * scope, including while an exception unwinds. PangoContext and PangoLayout share GObjectRelease
 * because both are GObjects released by dropping a reference.
 */
#pragma once

// Owning handles for the cairo, pango and GLib objects the report layer holds.

#include <memory>

#include <cairo.h>
#include <pango/pangocairo.h>

namespace report::detail {

struct CairoSurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoRelease {
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};
struct GObjectRelease {
  // g_object_unref drops one reference; the object is freed only when no other reference remains.
  void operator()(void* object) const { g_object_unref(object); }
};
struct FontDescriptionRelease {
  void operator()(PangoFontDescription* description) const {
    pango_font_description_free(description);
  }
};
struct FontOptionsRelease {
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

using SurfaceHandle = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using CairoHandle = std::unique_ptr<cairo_t, CairoRelease>;
using PangoContextHandle = std::unique_ptr<PangoContext, GObjectRelease>;
using PangoLayoutHandle = std::unique_ptr<PangoLayout, GObjectRelease>;
using FontDescriptionHandle = std::unique_ptr<PangoFontDescription, FontDescriptionRelease>;
using FontOptionsHandle = std::unique_ptr<cairo_font_options_t, FontOptionsRelease>;

}  // namespace report::detail
