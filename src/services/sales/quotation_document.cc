/*
 * Renders a quotation as PDF bytes through a banded report layout. quotation_pdf gives the layout
 * a page header band with column titles and a page footer band with the printing time and page
 * number. It then prints the title band once, one item band per quotation item, and the totals
 * band. Each band is a height plus a drawing function; its Canvas coordinates are millimetres from
 * the band's top-left corner. The drawing functions keep references to the quotation, its items
 * and its printing time, so they are valid only while quotation_pdf runs.
 */
#include "services/sales/quotation_document.h"

#include <array>
#include <string_view>

#include "report/banded_layout.h"
#include "report/canvas.h"
#include "report/pdf_document.h"
#include "services/common/money.h"
#include "services/sales/quotation.h"

namespace services::sales {

namespace {

using report::Align;
using report::Box;
using report::Canvas;
using report::Rgb;
using report::TextStyle;

// Positions and sizes are millimetres from the band's top-left corner; the
// bands are 190 mm wide between 10 mm margins.
constexpr double kBandWidth = 190;
// Height of one text box for labels, values, column titles and totals, and the step between the
// customer rows (23.3, 28.3, 33.3).
constexpr double kLineHeight = 5;
constexpr double kRuleThickness = 0.2;

constexpr Rgb kMaroon = Rgb::bytes(128, 0, 0);
constexpr Rgb kBlack = Rgb::bytes(0, 0, 0);
constexpr Rgb kWhite = Rgb::bytes(255, 255, 255);
constexpr Rgb kGrey = Rgb::bytes(128, 128, 128);

// The base text style; fields not set here keep TextStyle's defaults. label_style is this style in
// maroon.
TextStyle value_style(Align align = Align::kLeft, double size_pt = 8) {
  TextStyle style;
  style.size_pt = size_pt;
  style.align = align;
  return style;
}

TextStyle label_style(Align align = Align::kLeft, double size_pt = 8) {
  TextStyle style = value_style(align, size_pt);
  style.color = kMaroon;
  return style;
}

// A maroon label at `x` followed by its black value, which ends at `end`.
struct Field {
  std::string_view label;
  const std::string& value;
  double x;
  double end;
};

// The value starts two gaps after the measured label, and the label box reaches one gap past that
// start. For a label 12 mm wide at x 0, with g = Canvas::kTextGapX, the value starts at 12 + 2g
// and the label box is 12 + 3g wide.
void draw_field(const Canvas& canvas, double y, const Field& field) {
  const TextStyle label = label_style();
  const double value_x = field.x + canvas.text_width(field.label, label) + 2 * Canvas::kTextGapX;
  canvas.text({field.x, y, value_x - field.x + Canvas::kTextGapX, kLineHeight}, field.label, label);
  canvas.text({value_x, y, field.end - value_x, kLineHeight}, field.value, value_style());
}

// ---- Report title, first page only -----------------------------------------

constexpr double kTitleHeight = 37.3;

void draw_company(const Canvas& canvas, const Quotation& quotation) {
  // The logo is drawn only when the quotation has one; the three company lines start at 44 mm
  // either way.
  if (quotation.logotipo) canvas.picture({3, 2, 35, 15}, *quotation.logotipo);
  canvas.text({44, 2, 94.7, kLineHeight}, quotation.nome_empresa, value_style());
  canvas.text({44, 7, 94.7, kLineHeight}, quotation.endereco_empresa, value_style());
  canvas.text({44, 12, 94.7, kLineHeight}, quotation.dados_empresa, value_style());
}

void draw_number_and_date(const Canvas& canvas, const Quotation& quotation) {
  // The right-hand block spans 142 to 188 mm: the title, then the quotation code in 10 pt, then
  // the date.
  canvas.text({142, 0, 46, 5.3}, "Cotação", label_style(Align::kCenter, 10));
  canvas.text({142, 5.3, 46, 5.3}, quotation.cd_cotacao, value_style(Align::kCenter, 10));
  canvas.text({142, 12, 46, kLineHeight}, quotation.dt_cotacao, value_style(Align::kCenter));
}

// The bar is filled grey first and its text drawn on top, bold, white and centred both ways.
void draw_title_bar(const Canvas& canvas) {
  const Box bar{0, 18, kBandWidth, 5};
  canvas.fill_rectangle(bar, kGrey);
  TextStyle style = value_style(Align::kCenter);
  style.bold = true;
  style.color = kWhite;
  style.vertical = report::VerticalAlign::kCenter;
  canvas.text(bar, "RELATÓRIO DE COTAÇÃO", style);
}

// Three rows 5 mm apart; each field's end is the next field's x, so its value is clipped to its
// own column.
void draw_customer(const Canvas& canvas, const Quotation& q) {
  draw_field(canvas, 23.3, {"Cliente:", q.nome_cliente, 0, 93});
  draw_field(canvas, 23.3, {"RG/IE:", q.rg, 93, 141});
  draw_field(canvas, 23.3, {"CPF/CNPJ:", q.cpf, 141, kBandWidth});

  draw_field(canvas, 28.3, {"Endereço:", q.ds_endereco, 0, 67.6});
  draw_field(canvas, 28.3, {"Número:", q.nr_endereco, 67.6, 92.8});
  draw_field(canvas, 28.3, {"Bairro:", q.bairro, 92.8, 141});
  draw_field(canvas, 28.3, {"Cidade:", q.cidade, 141, 178});
  draw_field(canvas, 28.3, {"UF:", q.estado, 178, kBandWidth});

  draw_field(canvas, 33.3, {"E-mail:", q.email, 0, 92.8});
  draw_field(canvas, 33.3, {"Telefone:", q.telefone, 92.8, 141});
  draw_field(canvas, 33.3, {"Celular:", q.celular, 141, kBandWidth});
}

// The lambda captures the quotation by reference, so the band may be drawn only while the
// quotation lives.
report::Band title_band(const Quotation& quotation) {
  return {kTitleHeight, [&quotation](const Canvas& canvas) {
            draw_company(canvas, quotation);
            draw_number_and_date(canvas, quotation);
            draw_title_bar(canvas);
            draw_customer(canvas, quotation);
          }};
}

// ---- Page header: column titles on every page -------------------------------

constexpr double kPageHeaderHeight = 8.1;

struct ColumnTitle {
  std::string_view text;
  double x;
  double end;
};

// Each title runs from its x to the next title's x; the last ends at the band's right edge.
constexpr std::array<ColumnTitle, 6> kColumnTitles = {{
    {"Produto", 1, 30},
    {"Prod. Original", 30, 59},
    {"Descrição", 59, 138},
    {"Qtde", 138, 152},
    {"Vl. Unitário", 152, 173.5},
    {"Vl. Total", 173.5, kBandWidth},
}};

report::PageBand page_header_band() {
  // The page number argument is ignored. The titles sit between two black rules, at 0.3 and 7.6
  // mm.
  return {kPageHeaderHeight, [](const Canvas& canvas, int) {
            TextStyle style = label_style(Align::kLeft, 9);
            style.family = "Calibri";
            canvas.rule(0, 0.3, kBandWidth, kRuleThickness, kBlack);
            for (const ColumnTitle& title : kColumnTitles) {
              canvas.text({title.x, 1.4, title.end - title.x, kLineHeight}, title.text, style);
            }
            canvas.rule(0, 7.6, kBandWidth, kRuleThickness, kBlack);
          }};
}

// ---- Item rows ----------------------------------------------------------------

constexpr double kItemHeight = 4.2;

report::Band item_band(const QuotationItem& item) {
  // Captures the item by reference, which is an element of quotation.items. Both money columns
  // pass through currency_text and are right-aligned; the quantity is printed as stored.
  return {kItemHeight, [&item](const Canvas& canvas) {
            canvas.text({1, 0, 24.7, kItemHeight}, item.cd_produto, value_style());
            canvas.text({30, 0, 26.7, kItemHeight}, item.cd_produto_original, value_style());
            canvas.text({59, 0, 76.7, kItemHeight}, item.no_produto, value_style());
            canvas.text({137, 0, 11.7, kItemHeight}, item.quantidade, value_style(Align::kCenter));
            canvas.text({150, 0, 17.7, kItemHeight}, currency_text(item.vl_unitario_acres),
                        value_style(Align::kRight));
            canvas.text({170, 0, 19.7, kItemHeight}, currency_text(item.vl_total_liquido),
                        value_style(Align::kRight));
          }};
}

// ---- Totals after the last item -------------------------------------------------

constexpr double kTotalsHeight = 33.2;

// As with Field, value refers to a string of the quotation.
struct Total {
  std::string_view label;
  const std::string& value;
  double y;
};

// The label is right-aligned in 108 to 168 mm, so it ends 2 mm before the value column at 170 mm.
// The value is converted by currency_text.
void draw_total(const Canvas& canvas, const Total& total) {
  constexpr double kLabelEnd = 168;
  constexpr double kLabelWidth = 60;
  canvas.text({kLabelEnd - kLabelWidth, total.y, kLabelWidth, kLineHeight}, total.label,
              label_style(Align::kRight));
  canvas.text({170, total.y, 19.7, kLineHeight}, currency_text(total.value),
              value_style(Align::kRight));
}

report::Band totals_band(const Quotation& q) {
  // The payment fields run down the left half (0 to 100 mm) at 6.2 and 11 mm. The totals run down
  // the right edge from 1 to 28.2 mm.
  return {kTotalsHeight, [&q](const Canvas& canvas) {
            draw_field(canvas, 6.2, {"Forma de pagamento:", q.descricao_forma_pagto, 0, 100});
            draw_field(canvas, 11, {"Tipo de pagamento:", q.ds_tipo_pagto, 0, 100});
            draw_total(canvas, {"Valor total:", q.soma_vl_total_liquido, 1});
            draw_total(canvas, {"Valor frete:", q.vl_frete, 6.2});
            draw_total(canvas, {"Descontos:", q.vl_total_desconto, 11.7});
            draw_total(canvas, {"Total de IPI:", q.soma_vl_ipi, 17});
            draw_total(canvas, {"Total de ICMS de subst.", q.soma_vl_icms_sub, 22});
            draw_total(canvas, {"Total geral:", q.valor_total_proposta, 28.2});
          }};
}

// ---- Page footer ----------------------------------------------------------------

constexpr double kPageFooterHeight = 7;

report::PageBand page_footer_band(const std::string& printed_at) {
  // The rule sits at the band's top; the printing time fills the left half and "Página N" is
  // right-aligned in the right half, with N supplied by the layout per page.
  return {kPageFooterHeight, [&printed_at](const Canvas& canvas, int page_number) {
            canvas.rule(0, 0, kBandWidth, kRuleThickness, kBlack);
            canvas.text({0, 1, kBandWidth / 2, kLineHeight}, printed_at, value_style());
            canvas.text({kBandWidth / 2, 1, kBandWidth / 2, kLineHeight},
                        "Página " + std::to_string(page_number), value_style(Align::kRight));
          }};
}

}  // namespace

std::string quotation_pdf(const Quotation& quotation) {
  // The document title is "Cotação " followed by the quotation code.
  report::PdfDocument document("Cotação " + quotation.cd_cotacao);
  report::BandedLayout layout(document, report::Margins{}, page_header_band(),
                              page_footer_band(quotation.impresso_em));
  // The title band is printed before any item. This matches the header's rule that it appears on
  // the first page only.
  layout.print_title(title_band(quotation));
  for (const QuotationItem& item : quotation.items) layout.print(item_band(item));
  layout.print(totals_band(quotation));
  // The layout is finished before document.finish(), which returns the PDF bytes.
  layout.finish();
  return document.finish();
}

}  // namespace services::sales
