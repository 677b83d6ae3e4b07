#pragma once

#include <string>

namespace services::sales {

struct Quotation;

// The quotation document as a PDF file's bytes: A4 portrait, 10 mm margins.
// The first page opens with the company (logo and lines), the quotation's
// number and date, the "RELATÓRIO DE COTAÇÃO" bar and the customer's lines;
// every page has the column titles on top and the printing time and "Página N"
// at the bottom; one row per item; the payment and the totals follow the last
// item. Money is in the currency form ("R$ 1.234,50"). Throws
// std::runtime_error when the PDF cannot be made and db::InvalidSqlValue when
// a money value is not a number.
std::string quotation_pdf(const Quotation& quotation);

}  // namespace services::sales
