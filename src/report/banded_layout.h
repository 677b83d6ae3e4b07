#pragma once

#include <functional>

#include "report/canvas.h"

namespace report {

class PdfDocument;

// A horizontal strip of a page, as wide as the space between the margins,
// that draws itself with the canvas's origin at its top-left corner.
struct Band {
  double height = 0;  // millimetres
  std::function<void(const Canvas&)> draw;
};

// A band repeated on every page; it is told the page's number (from 1).
struct PageBand {
  double height = 0;  // millimetres
  std::function<void(const Canvas&, int page_number)> draw;
};

struct Margins {
  double left = 10;
  double top = 10;
  double right = 10;
  double bottom = 10;
};

// Flows bands down the pages of a document, as banded report designers do:
// an optional title on the first page only, then on every page the page
// header below it (or at the top), the bands in order, and the page footer at
// the bottom of the page. A band that does not fit above the page footer
// starts a new page; a band taller than a whole page is drawn anyway, clipped
// by the page's edge.
//
// Usage: BandedLayout layout(document, margins, header, footer);
//        layout.print_title(title);  // optional, first
//        layout.print(row) ...;
//        layout.finish();            // then document.finish()
class BandedLayout {
 public:
  // `document` must outlive the layout and have nothing drawn on it yet.
  BandedLayout(PdfDocument& document, Margins margins, PageBand page_header, PageBand page_footer);

  // REQUIRES: nothing printed yet.
  void print_title(const Band& title);

  void print(const Band& band);

  // Draws the last page's footer; a layout with nothing printed still makes
  // one page with its header and footer. Call once, after the last band.
  void finish();

  int page_count() const { return page_number_; }

 private:
  void open_page(const Band* title);
  void close_page();
  double content_bottom() const;
  Canvas at(double top) const;

  PdfDocument& document_;
  Margins margins_;
  PageBand page_header_;
  PageBand page_footer_;
  int page_number_ = 0;
  double cursor_ = 0;         // where the next band goes, from the page's top
  double page_body_top_ = 0;  // the cursor right after the current page's header
};

}  // namespace report
