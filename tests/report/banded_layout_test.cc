// The band flow of the report layer, read back from the PDF it writes: which
// band lands on which page, with the title, page header and page footer where
// a banded report puts them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "pdf_tools.h"
#include "report/banded_layout.h"
#include "report/pdf_document.h"

namespace {

using report::Band;
using report::BandedLayout;
using report::Canvas;
using report::PageBand;
using testing::HasSubstr;
using testing::Not;

// The heights of the quotation document: title 37.3, page header 8.1, rows
// 4.2, totals 33.2 and page footer 7 mm, on A4 with 10 mm margins.
constexpr double kTitle = 37.3;
constexpr double kHeader = 8.1;
constexpr double kRow = 4.2;
constexpr double kSummary = 33.2;
constexpr double kFooter = 7;

// Draws its text in a 100 by 4 box at the band's top left, so the page's extracted text shows
// where the band landed.
Band marker_band(double height, std::string text) {
  return {height, [text](const Canvas& canvas) { canvas.text({0, 0, 100, 4}, text, {}); }};
}

// Appends the page number, so each page's header and footer can be told apart.
PageBand page_marker(double height, std::string text) {
  return {height, [text](const Canvas& canvas, int page) {
            canvas.text({0, 0, 100, 4}, text + " " + std::to_string(page), {});
          }};
}

// The title must be printed before any other band. finish closes the layout before the document is
// turned into PDF bytes.
std::string layout_pdf(bool with_title, int rows, bool with_summary) {
  report::PdfDocument document("teste");
  BandedLayout layout(document, report::Margins{}, page_marker(kHeader, "CABECALHO"),
                      page_marker(kFooter, "RODAPE"));
  if (with_title) layout.print_title(marker_band(kTitle, "TITULO"));
  for (int row = 1; row <= rows; ++row)
    layout.print(marker_band(kRow, "LINHA " + std::to_string(row)));
  if (with_summary) layout.print(marker_band(kSummary, "RESUMO"));
  layout.finish();
  return document.finish();
}

// Returns the row numbers in the order they appear in the page's extracted text.
std::vector<int> rows_on(const std::string& page_text) {
  std::vector<int> rows;
  static const std::regex kRowMarker("LINHA (\\d+)");
  for (std::sregex_iterator it(page_text.begin(), page_text.end(), kRowMarker), end; it != end;
       ++it) {
    rows.push_back(std::stoi((*it)[1]));
  }
  return rows;
}

// Worked page sizes from the heights above: 297 mm minus 20 mm of margins leaves 277 mm. 45 rows
// take 189 mm and the totals 33.2 mm more, 222.2 mm, which fits page 1's 224.6 mm. 46 rows reach
// 226.4 mm, so the totals move to page 2.
struct FlowCase {
  const char* name;
  bool with_title;
  int rows;
  bool with_summary;
  std::vector<std::pair<int, int>>
      rows_per_page;  // first and last row on each page, {0,0} for none
  int summary_page;   // 0 when there is no summary
};

class BandFlow : public testing::TestWithParam<FlowCase> {};

// Every page must carry its own numbered header and footer, including the single page of the
// Nothing case.
TEST_P(BandFlow, PutsEachBandOnTheExpectedPage) {
  const FlowCase& flow = GetParam();
  const std::string pdf = layout_pdf(flow.with_title, flow.rows, flow.with_summary);
  const int pages = static_cast<int>(flow.rows_per_page.size());
  ASSERT_EQ(test_support::pdf_page_count(pdf), pages);
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::string text = test_support::pdf_page_text(pdf, page);
    const std::string number = std::to_string(page);
    EXPECT_THAT(text, HasSubstr("CABECALHO " + number));
    EXPECT_THAT(text, HasSubstr("RODAPE " + number));
    if (flow.with_title && page == 1) {
      // On page 1 the title is drawn above the page header.
      EXPECT_LT(text.find("TITULO"), text.find("CABECALHO"));
    } else {
      EXPECT_THAT(text, Not(HasSubstr("TITULO")));
    }
    const std::vector<int> rows = rows_on(text);
    const auto [first, last] = flow.rows_per_page[page - 1];
    if (first == 0) {
      EXPECT_TRUE(rows.empty());
    } else {
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(rows.front(), first);
      EXPECT_EQ(rows.back(), last);
      // A count equal to the range rules out gaps and repeated rows.
      EXPECT_EQ(static_cast<int>(rows.size()), last - first + 1);
      // The newline after the number keeps LINHA 1 from matching the start of LINHA 10 or LINHA
      // 11.
      EXPECT_LT(text.find("CABECALHO"), text.find("LINHA " + std::to_string(first) + "\n"));
      EXPECT_LT(text.find("LINHA " + std::to_string(last) + "\n"), text.find("RODAPE"));
    }
    if (page == flow.summary_page) {
      EXPECT_THAT(text, HasSubstr("RESUMO"));
      if (!rows.empty()) {
        // The totals must follow the last row on their page.
        EXPECT_LT(text.find("LINHA " + std::to_string(rows.back()) + "\n"), text.find("RESUMO"));
      }
      EXPECT_LT(text.find("RESUMO"), text.find("RODAPE"));
    } else {
      EXPECT_THAT(text, Not(HasSubstr("RESUMO")));
    }
  }
}

// Page 1 holds 53 rows under the title (224.6 mm), later pages 62 (261.9 mm).
INSTANTIATE_TEST_SUITE_P(
    Pages, BandFlow,
    testing::Values(FlowCase{"Nothing", false, 0, false, {{0, 0}}, 0},
                    FlowCase{"OnlySummary", true, 0, true, {{0, 0}}, 1},
                    FlowCase{"SummaryFitsAfter45Rows", true, 45, true, {{1, 45}}, 1},
                    FlowCase{"SummaryMovesAfter46Rows", true, 46, true, {{1, 46}, {0, 0}}, 2},
                    FlowCase{"FirstPageFull", true, 53, false, {{1, 53}}, 0},
                    FlowCase{"RowPastFirstPage", true, 54, false, {{1, 53}, {54, 54}}, 0},
                    FlowCase{"SixtyRows", true, 60, true, {{1, 53}, {54, 60}}, 2},
                    FlowCase{"SecondPageFull", true, 115, false, {{1, 53}, {54, 115}}, 0},
                    FlowCase{"ThirdPage", true, 116, false, {{1, 53}, {54, 115}, {116, 116}}, 0},
                    FlowCase{"NoTitleFullPage", false, 62, false, {{1, 62}}, 0},
                    FlowCase{"NoTitleNextPage", false, 63, false, {{1, 62}, {63, 63}}, 0}),
    [](const testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

// Once any band has been printed, print_title throws std::logic_error.
TEST(BandedLayout, TitleAfterOtherBandsIsRefused) {
  report::PdfDocument document("teste");
  BandedLayout layout(document, report::Margins{}, page_marker(kHeader, "CABECALHO"),
                      page_marker(kFooter, "RODAPE"));
  layout.print(marker_band(kRow, "LINHA 1"));
  EXPECT_THROW(layout.print_title(marker_band(kTitle, "TITULO")), std::logic_error);
}

// A 400 mm band cannot fit the 261.9 mm body of any page, yet it is drawn on page 1 and the next
// row starts page 2.
TEST(BandedLayout, BandTallerThanAPageStillPrintsAndMovesOn) {
  report::PdfDocument document("teste");
  BandedLayout layout(document, report::Margins{}, page_marker(kHeader, "CABECALHO"),
                      page_marker(kFooter, "RODAPE"));
  layout.print(marker_band(400, "ENORME"));
  layout.print(marker_band(kRow, "LINHA 1"));
  layout.finish();
  const std::string pdf = document.finish();
  ASSERT_EQ(test_support::pdf_page_count(pdf), 2);
  EXPECT_THAT(test_support::pdf_page_text(pdf, 1), HasSubstr("ENORME"));
  EXPECT_THAT(test_support::pdf_page_text(pdf, 2), HasSubstr("LINHA 1"));
}

}  // namespace
