#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// What poppler's command-line tools (pdfinfo, pdftotext, pdffonts, pdfimages)
// read in a PDF file's bytes. Each call writes the bytes to a temporary file
// and runs the tool; a missing tool or a file the tool refuses throws
// std::runtime_error, so the test fails rather than passes on nothing.

int pdf_page_count(std::string_view pdf);

// The text of one page (from 1), in reading order with its layout kept.
std::string pdf_page_text(std::string_view pdf, int page);

// A word of a page as pdftotext -bbox finds it, with its box in points
// from the page's top-left corner. Text hidden behind an ellipsis reads as
// part of the ellipsis's word, inside the ellipsis's box.
struct PdfWord {
  std::string text;
  double x_min = 0;
  double y_min = 0;
  double x_max = 0;
  double y_max = 0;
};
std::vector<PdfWord> pdf_page_words(std::string_view pdf, int page);

// pdffonts' table: one line per font with its name, type and "emb" column.
std::string pdf_fonts(std::string_view pdf);

// How many pictures the document draws (pdfimages -list), soft masks excluded.
int pdf_image_count(std::string_view pdf);

// The "Key: value" line of pdfinfo for `key` ("Title", "Encrypted"), value only.
std::string pdf_info(std::string_view pdf, std::string_view key);

}  // namespace test_support
