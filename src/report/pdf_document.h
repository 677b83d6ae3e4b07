#pragma once

#include <memory>
#include <string>

#include "report/canvas.h"
#include "report/units.h"

namespace report {

// A PDF document built in memory, page by page: fonts are embedded (as
// subsets), nothing is encrypted, every permission is granted. Not
// thread-safe; separate documents may be built on separate threads at once.
class PdfDocument {
 public:
  // Starts the document with its first page open. Throws std::runtime_error
  // when cairo cannot create it.
  explicit PdfDocument(std::string title, double page_width_mm = kA4WidthMm,
                       double page_height_mm = kA4HeightMm);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // The current page, origin at its top-left corner.
  Canvas page() const;

  // Ends the current page and opens the next one.
  void next_page();

  double page_width() const { return page_width_mm_; }
  double page_height() const { return page_height_mm_; }

  // Ends the last page and returns the bytes of the PDF file. Call once; the
  // document cannot be drawn on afterwards. Throws std::runtime_error when
  // cairo reports a failure while drawing or writing.
  std::string finish();

 private:
  struct Handles;

  double page_width_mm_;
  double page_height_mm_;
  std::string bytes_;
  std::unique_ptr<Handles> handles_;
};

}  // namespace report
