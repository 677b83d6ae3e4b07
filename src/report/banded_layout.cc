/*
 * Places bands down the pages of a PdfDocument, keeping a cursor in millimetres from the page's
 * top. open_page draws the optional title and the page header and records where the body starts.
 * print opens a fresh page when a band would cross the footer's top, and close_page draws the
 * footer at the bottom. page_number_ stays 0 until the first page opens, and print_title, print
 * and finish all test that zero.
 */
#include "report/banded_layout.h"

#include <stdexcept>

#include "report/pdf_document.h"

namespace report {

namespace {

// Heights add up in binary floating point; a band that fits exactly must not
// be pushed to the next page by a rounding error.
constexpr double kFitTolerance = 1e-6;

}  // namespace

BandedLayout::BandedLayout(PdfDocument& document, Margins margins, PageBand page_header,
                           PageBand page_footer)
    : document_(document),
      margins_(margins),
      page_header_(std::move(page_header)),
      page_footer_(std::move(page_footer)) {}

void BandedLayout::print_title(const Band& title) {
  if (page_number_ != 0) throw std::logic_error("O título vem antes de qualquer outra faixa");
  open_page(&title);
}

void BandedLayout::print(const Band& band) {
  if (page_number_ == 0) open_page(nullptr);
  // A band is never moved off a page that holds no band yet, so a band taller than the body stays
  // on its own page instead of opening blank pages without end.
  const bool page_has_bands = cursor_ > page_body_top_;
  // On A4 (297 mm) with a 10 mm bottom margin and an 8 mm footer, content_bottom is 279; a 12 mm
  // band at cursor 270 would end at 282, so it moves to the next page.
  if (page_has_bands && cursor_ + band.height > content_bottom() + kFitTolerance) {
    close_page();
    document_.next_page();
    open_page(nullptr);
  }
  band.draw(at(cursor_));
  cursor_ += band.height;
}

void BandedLayout::finish() {
  if (page_number_ == 0) open_page(nullptr);
  close_page();
}

void BandedLayout::open_page(const Band* title) {
  ++page_number_;
  cursor_ = margins_.top;
  if (title) {
    title->draw(at(cursor_));
    cursor_ += title->height;
  }
  page_header_.draw(at(cursor_), page_number_);
  cursor_ += page_header_.height;
  page_body_top_ = cursor_;
}

// The footer sits right above the bottom margin, wherever the cursor stopped.
void BandedLayout::close_page() { page_footer_.draw(at(content_bottom()), page_number_); }

double BandedLayout::content_bottom() const {
  return document_.page_height() - margins_.bottom - page_footer_.height;
}

Canvas BandedLayout::at(double top) const { return document_.page().moved(margins_.left, top); }

}  // namespace report
