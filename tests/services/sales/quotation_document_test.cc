// The quotation document's layout, read back with poppler from a quotation
// built in memory (no database).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "pdf_tools.h"
#include "report/units.h"
#include "sample_pictures.h"
#include "services/sales/quotation.h"
#include "services/sales/quotation_document.h"

namespace {

using services::sales::Quotation;
using services::sales::QuotationItem;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// Line i gets product code 4100+i, original code ORIG-i, quantity i, unit price 1234,5 and total i
// followed by 000,25, so item 2 has a total of 2000,25. The totals are fixed and do not follow
// from the items. Amounts use a decimal comma and no thousands separator.
Quotation sample_quotation(int item_count) {
  Quotation q;
  q.nome_empresa = "VORN Distribuidora de Materiais Ltda";
  q.endereco_empresa = "Av. Paulista, 1000 - Bela Vista - São Paulo /SP";
  q.dados_empresa = "(11) 3000-1000 - CNPJ: 12.345.678/0001-90";
  q.logotipo = report::Picture::from_png(test_support::sample_png());
  q.cd_cotacao = "501";
  q.dt_cotacao = "15/03/2024";
  q.nome_cliente = "José Antônio Conceição Araújo";
  q.rg = "12.345.678-9";
  q.cpf = "123.456.789-09";
  q.ds_endereco = "Rua São João";
  q.nr_endereco = "1250";
  q.bairro = "Centro";
  q.cidade = "São Paulo";
  q.estado = "SP";
  q.email = "jose.araujo@exemplo.com.br";
  q.telefone = "(11) 3456-7890";
  q.celular = "(11) 98765-4321";
  q.descricao_forma_pagto = "30/60/90 dias";
  q.ds_tipo_pagto = "Boleto bancário";
  for (int i = 1; i <= item_count; ++i) {
    const std::string n = std::to_string(i);
    q.items.push_back(
        {std::to_string(4100 + i), "ORIG-" + n, "Produto número " + n, n, "1234,5", n + "000,25"});
  }
  q.soma_vl_total_liquido = "2673,5";
  q.vl_frete = "45,9";
  q.vl_total_desconto = "28,75";
  q.soma_vl_ipi = "125,67";
  q.soma_vl_icms_sub = "37,85";
  q.valor_total_proposta = "2970,02";
  q.impresso_em = "20/05/2024 14:03:09";
  return q;
}

// The item table's headings, which must appear on every page.
const char* const kColumnTitles[] = {"Produto", "Prod. Original", "Descrição",
                                     "Qtde",    "Vl. Unitário",   "Vl. Total"};

void expect_every_page_frame(const std::string& text, int page) {
  for (const char* title : kColumnTitles) EXPECT_THAT(text, HasSubstr(title));
  // Each page's text carries the print time, then spaces, then Página n followed by a line end,
  // with n counting from 1.
  EXPECT_THAT(text, ContainsRegex("20/05/2024 14:03:09 +Página " + std::to_string(page) + "\n"));
}

// Three items fit on one page, and the page holds a single image, the logo.
TEST(QuotationDocument, OnePageHoldsTitleCustomerItemsAndTotals) {
  const std::string pdf = services::sales::quotation_pdf(sample_quotation(3));
  ASSERT_EQ(test_support::pdf_page_count(pdf), 1);
  EXPECT_EQ(test_support::pdf_image_count(pdf), 1);
  const std::string text = test_support::pdf_page_text(pdf, 1);
  expect_every_page_frame(text, 1);
  for (const char* expected : {"VORN Distribuidora de Materiais Ltda",
                               "Av. Paulista, 1000 - Bela Vista - São Paulo /SP",
                               "(11) 3000-1000 - CNPJ: 12.345.678/0001-90",
                               "Cotação",
                               "501",
                               "15/03/2024",
                               "RELATÓRIO DE COTAÇÃO",
                               "Cliente: José Antônio Conceição Araújo",
                               "RG/IE: 12.345.678-9",
                               "CPF/CNPJ: 123.456.789-09",
                               "Endereço: Rua São João",
                               "Número: 1250",
                               "Bairro: Centro",
                               "Cidade: São Paulo",
                               "UF: SP",
                               "E-mail: jose.araujo@exemplo.com.br",
                               "Telefone: (11) 3456-7890",
                               "Celular: (11) 98765-4321",
                               "Forma de pagamento: 30/60/90 dias",
                               "Tipo de pagamento: Boleto bancário"}) {
    EXPECT_THAT(text, HasSubstr(expected));
  }
  // Item 2 traced: a price of 1234,5 prints as R$ 1.234,50 and a total of 2000,25 as R$ 2.000,25.
  // Amounts gain a thousands dot and two decimals.
  EXPECT_THAT(text,
              ContainsRegex("4102 +ORIG-2 +Produto número 2 +2 +R\\$ 1.234,50 +R\\$ 2.000,25"));
  EXPECT_THAT(text, ContainsRegex("Valor total: +R\\$ 2.673,50"));
  EXPECT_THAT(text, ContainsRegex("Valor frete: +R\\$ 45,90"));
  EXPECT_THAT(text, ContainsRegex("Descontos: +R\\$ 28,75"));
  EXPECT_THAT(text, ContainsRegex("Total de IPI: +R\\$ 125,67"));
  EXPECT_THAT(text, ContainsRegex("Total de ICMS de subst. +R\\$ 37,85"));
  EXPECT_THAT(text, ContainsRegex("Total geral: +R\\$ 2.970,02"));
  // The title block precedes the item headings, and the last item precedes the totals.
  EXPECT_LT(text.find("RELATÓRIO DE COTAÇÃO"), text.find("Vl. Unitário"));
  EXPECT_LT(text.find("Produto número 3"), text.find("Valor total:"));
}

// With 60 items, page 1 holds items 1 to 53 below the title and customer block. Page 2 holds items
// 54 to 60, then the totals, then the footer.
TEST(QuotationDocument, SixtyItemsTakeTwoPagesWithTheTitleOnlyOnTheFirst) {
  const std::string pdf = services::sales::quotation_pdf(sample_quotation(60));
  ASSERT_EQ(test_support::pdf_page_count(pdf), 2);
  EXPECT_EQ(test_support::pdf_image_count(pdf), 1) << "the logo is part of the title";
  const std::string first = test_support::pdf_page_text(pdf, 1);
  const std::string second = test_support::pdf_page_text(pdf, 2);
  expect_every_page_frame(first, 1);
  expect_every_page_frame(second, 2);
  EXPECT_THAT(first, HasSubstr("RELATÓRIO DE COTAÇÃO"));
  EXPECT_THAT(second, Not(HasSubstr("RELATÓRIO DE COTAÇÃO")));
  EXPECT_THAT(second, Not(HasSubstr("José Antônio")));
  EXPECT_THAT(first, HasSubstr("Produto número 53 "));
  EXPECT_THAT(first, Not(HasSubstr("Produto número 54")));
  EXPECT_THAT(second, HasSubstr("Produto número 54"));
  EXPECT_THAT(first, Not(HasSubstr("Total geral:")));
  EXPECT_LT(second.find("Produto número 60"), second.find("Total geral:"));
  EXPECT_LT(second.find("Total geral:"), second.find("Página 2"));
}

// A default quotation with only zero totals and a print time. It has no logo image, and its empty
// customer fields leave their labels side by side on one line. An amount of 0 prints as R$ 0,00,
// and the empty grand total leaves nothing after its label.
TEST(QuotationDocument, QuotationThatMatchedNothingStillMakesADocument) {
  Quotation empty;
  empty.soma_vl_total_liquido = "0";
  empty.soma_vl_ipi = "0";
  empty.soma_vl_icms_sub = "0";
  empty.impresso_em = "20/05/2024 14:03:09";
  const std::string pdf = services::sales::quotation_pdf(empty);
  ASSERT_EQ(test_support::pdf_page_count(pdf), 1);
  EXPECT_EQ(test_support::pdf_image_count(pdf), 0);
  const std::string text = test_support::pdf_page_text(pdf, 1);
  expect_every_page_frame(text, 1);
  EXPECT_THAT(text, HasSubstr("RELATÓRIO DE COTAÇÃO"));
  EXPECT_THAT(text, ContainsRegex("Cliente: +RG/IE: +CPF/CNPJ:\n"));
  EXPECT_THAT(text, ContainsRegex("Valor total: +R\\$ 0,00"));
  EXPECT_THAT(text, ContainsRegex("Total geral:\n"));
  EXPECT_THAT(text, Not(HasSubstr("R$ 1")));
}

// A description wider than its column must wrap, so even its last word ends inside the column.
TEST(QuotationDocument, LongProductNamesStayInTheirColumn) {
  Quotation q = sample_quotation(1);
  q.items[0].no_produto =
      "Fita veda-rosca de politetrafluoretileno 18 mm x 50 m em caixa com 20 rolos";
  const std::string pdf = services::sales::quotation_pdf(q);
  // The description column ends at 59 + 76.7 mm from the 10 mm margin.
  const double column_end = report::points(10 + 59 + 76.7);
  bool found = false;
  for (const test_support::PdfWord& word : test_support::pdf_page_words(pdf, 1)) {
    // Only words containing rolos, the description's last word, are measured. found ensures that
    // the word was printed at all.
    if (word.text.find("rolos") == std::string::npos) continue;
    found = true;
    EXPECT_LE(word.x_max, column_end) << word.text;
  }
  EXPECT_TRUE(found);
}

}  // namespace
