/*
 * Builds a PDF in memory with cairo. The constructor creates a PDF surface whose output stream
 * appends each chunk to bytes_, then a cairo context and a Pango context on it, all owned through
 * Handles. Pages are drawn through Canvas views from page() and separated by next_page. finish
 * checks for drawing errors, drops the contexts, finishes the surface so cairo writes the rest of
 * the file into bytes_, then hands those bytes out.
 */
#include "report/pdf_document.h"

#include <cairo-pdf.h>

#include <stdexcept>

#include "report/cairo_handles.h"

namespace report {

namespace {

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  // Appending to the string is the whole write, so the callback always reports success.
  return CAIRO_STATUS_SUCCESS;
}

void check(cairo_status_t status, const char* what) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string(what) + ": " + cairo_status_to_string(status));
  }
}

// Glyph positions as the font designs them: hinting would round them to a
// screen's pixel grid, which a PDF has not.
void use_outline_metrics(PangoContext* pango) {
  detail::FontOptionsHandle options(cairo_font_options_create());
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(pango, options.get());
}

}  // namespace

struct PdfDocument::Handles {
  detail::SurfaceHandle surface;
  detail::CairoHandle cairo;
  detail::PangoContextHandle pango;
};

PdfDocument::PdfDocument(std::string title, double page_width_mm, double page_height_mm)
    : page_width_mm_(page_width_mm),
      page_height_mm_(page_height_mm),
      handles_(std::make_unique<Handles>()) {
  // Page sizes in millimetres become points, the PDF surface's unit; the stream writes into the
  // member bytes_, which lives as long as the document.
  handles_->surface.reset(cairo_pdf_surface_create_for_stream(
      append_bytes, &bytes_, points(page_width_mm), points(page_height_mm)));
  check(cairo_surface_status(handles_->surface.get()), "Documento PDF");
  cairo_pdf_surface_set_metadata(handles_->surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(handles_->surface.get(), CAIRO_PDF_METADATA_CREATOR, "vornsync");
  handles_->cairo.reset(cairo_create(handles_->surface.get()));
  check(cairo_status(handles_->cairo.get()), "Documento PDF");
  handles_->pango.reset(pango_cairo_create_context(handles_->cairo.get()));
  use_outline_metrics(handles_->pango.get());
}

PdfDocument::~PdfDocument() = default;

Canvas PdfDocument::page() const { return {handles_->cairo.get(), handles_->pango.get(), 0, 0}; }

void PdfDocument::next_page() { cairo_show_page(handles_->cairo.get()); }

std::string PdfDocument::finish() {
  check(cairo_status(handles_->cairo.get()), "Desenho do PDF");
  // The Pango and cairo contexts refer to the surface, so they are released before the surface is
  // finished.
  handles_->pango.reset();
  handles_->cairo.reset();
  cairo_surface_finish(handles_->surface.get());
  check(cairo_surface_status(handles_->surface.get()), "Gravação do PDF");
  handles_.reset();
  // With the handles gone, cairo can no longer call append_bytes, so the moved-out bytes are the
  // complete file.
  return std::move(bytes_);
}

}  // namespace report
