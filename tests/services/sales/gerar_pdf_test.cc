// GerarPDF against the stand-in's demo quotations 501 (3 items) and 502 (60
// items), and against quotations of the tests' own (keys 913xx).

#include "services/sales/sales_methods.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "db/database_error.h"
#include "pdf_tools.h"
#include "sample_pictures.h"
#include "services/common/error_kinds.h"
#include "support/fake_call_context.h"
#include "support/temporary_folder.h"

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// Turns bytes into uppercase hexadecimal text, two digits per byte with the high half first; for
// example the byte 0x3C gives '3' (0x3C >> 4 = 3) then 'C' (0x3C & 15 = 12). The constructor
// passes the result to UNHEX(?), so the binary logos travel as text parameters.
std::string hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // Reading each byte as unsigned char keeps values from 0x80 up non-negative, so byte >> 4 stays
  // within 0..15 and indexes kDigits correctly.
  for (unsigned char byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

// Each test gets its own temporary root, and the program folder sits under it, so reports from one
// test never reach another.
class GerarPdfTest : public testing::Test {
 protected:
  // The program folder has to be set before any GerarPDF call, because report_file and the file
  // checks look for the PDF under it.
  GerarPdfTest() { context_.mutable_options().program_folder = program_folder_; }

  // Calls GerarPDF with "C" and "1" fixed and the given code and operator. It checks that the size
  // written back through the out-parameter equals the stream's byte count. Size starts at -1, so a
  // call that never sets it fails the check. The stream's bytes are returned as a string.
  std::string gerar(const std::string& codigo, const std::string& operador = "12") {
    std::int64_t size = -1;
    const remote::Stream stream =
        services::sales::GerarPDF(context_, "C", codigo, "1", operador, size);
    EXPECT_EQ(size, static_cast<std::int64_t>(stream.bytes.size()));
    return {stream.bytes.begin(), stream.bytes.end()};
  }
  // One report path per operator, Relatorio/Operador_<operador>_Cotacao.pdf under the program
  // folder; for operator "12" that is Operador_12_Cotacao.pdf.
  std::filesystem::path report_file(const std::string& operador = "12") const {
    return program_folder_ / "Relatorio" / ("Operador_" + operador + "_Cotacao.pdf");
  }

  // Declared before program_folder_ because members are initialised in declaration order, and
  // program_folder_ is built from root_.path().
  test_support::TemporaryFolder root_;
  const std::filesystem::path program_folder_ = root_.path() / "programa";
  test_support::FakeCallContext context_;
};

TEST_F(GerarPdfTest, ThreeItemQuotationWithItsCustomerItemsAndTotals) {
  const std::string pdf = gerar("501");
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // The returned stream must be byte-for-byte the file written on disk, not a separate rendering.
  EXPECT_EQ(test_support::read_file(report_file()), pdf) << "the stream is the file's bytes";
  EXPECT_THAT(context_.lines(), testing::Contains("Gerando PDF: " + report_file().string()));

  // ASSERT rather than EXPECT, so the page-text reads below do not run on a document with the
  // wrong number of pages.
  ASSERT_EQ(test_support::pdf_page_count(pdf), 1);
  EXPECT_EQ(test_support::pdf_image_count(pdf), 1) << "the company's PNG logo";
  const std::string text = test_support::pdf_page_text(pdf, 1);
  for (const char* expected :
       {"VORN Distribuidora de Materiais Ltda", "Av. Paulista, 1000 - Bela Vista - São Paulo /SP",
        "(11) 3000-1000 - CNPJ: 12.345.678/0001-90", "RELATÓRIO DE COTAÇÃO", "15/03/2024",
        "Cliente: José Antônio Conceição Araújo", "RG/IE: 12.345.678-9", "Endereço: Rua São João",
        "Cidade: São Paulo", "Forma de pagamento: 30/60/90 dias",
        "Tipo de pagamento: Boleto bancário"}) {
    EXPECT_THAT(text, HasSubstr(expected));
  }
  // The code 501 ends the line that follows "Cotação", after whatever else that line holds.
  EXPECT_THAT(text, ContainsRegex("Cotação\n[^\n]* 501\n"));
  // Columns are separated by one or more spaces, so the regexes use " +" instead of fixed spacing.
  EXPECT_THAT(text,
              ContainsRegex("4001 +CIM-CP2-50 +Cimento CP II 50 kg +10 +R\\$ 38,90 +R\\$ 389,00"));
  EXPECT_THAT(text,
              ContainsRegex(
                  "4002 +ARG-AC3-20 +Argamassa AC-III cinza 20 kg +25 +R\\$ 43,15 +R\\$ 1.050,00"));
  EXPECT_THAT(
      text,
      ContainsRegex("4003 +KIT-BANHO +Kit banheiro completo com louças e metais +1 +R\\$ 1.234,50 "
                    "+R\\$ 1.234,50"));
  EXPECT_THAT(text, Not(HasSubstr("Cal hidratada"))) << "a rejected piece is not listed";
  // Sums over the listed rows; the composed kit's taxes are its 'COT' components'.
  EXPECT_THAT(text, ContainsRegex("Valor total: +R\\$ 2.673,50"));
  EXPECT_THAT(text, ContainsRegex("Valor frete: +R\\$ 45,90"));
  EXPECT_THAT(text, ContainsRegex("Descontos: +R\\$ 28,75"));
  EXPECT_THAT(text, ContainsRegex("Total de IPI: +R\\$ 125,67"));
  EXPECT_THAT(text, ContainsRegex("Total de ICMS de subst. +R\\$ 37,85"));
  // 2673.50 pieces + 140.00 services + 37.85 ICMS-ST + 125.67 IPI - 7.00 ICMS ZF.
  EXPECT_THAT(text, ContainsRegex("Total geral: +R\\$ 2.970,02"));
  // The last item row has to come before the totals block.
  EXPECT_LT(text.find("Kit banheiro"), text.find("Valor total:"));
  // The footer has the generation date and time in dd/mm/yyyy hh:mm:ss form, so only its shape is
  // checked, followed by the page number.
  EXPECT_THAT(text,
              ContainsRegex("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} +Página 1\n"));
}

// Sixty items do not fit on one page. The column titles repeat on both pages, but the report
// heading and customer block appear only on the first. The break falls between FX-4153 and
// FX-4154. The totals come once, after the last row and before the second page's footer.
TEST_F(GerarPdfTest, SixtyItemQuotationSpansTwoPages) {
  const std::string pdf = gerar("502");
  ASSERT_EQ(test_support::pdf_page_count(pdf), 2);
  const std::string first = test_support::pdf_page_text(pdf, 1);
  const std::string second = test_support::pdf_page_text(pdf, 2);
  for (const std::string& page : {first, second}) {
    for (const char* title :
         {"Produto", "Prod. Original", "Descrição", "Qtde", "Vl. Unitário", "Vl. Total"}) {
      EXPECT_THAT(page, HasSubstr(title));
    }
  }
  EXPECT_THAT(first, HasSubstr("Página 1\n"));
  EXPECT_THAT(second, HasSubstr("Página 2\n"));
  EXPECT_THAT(first, HasSubstr("RELATÓRIO DE COTAÇÃO"));
  EXPECT_THAT(first, HasSubstr("Cliente: Açougue e Mercearia Irmãos Gonçalves"));
  EXPECT_THAT(second, Not(HasSubstr("RELATÓRIO DE COTAÇÃO")));
  EXPECT_THAT(second, Not(HasSubstr("Cliente:")));
  EXPECT_THAT(first, HasSubstr("FX-4153"));
  EXPECT_THAT(first, Not(HasSubstr("FX-4154")));
  EXPECT_THAT(second, HasSubstr("FX-4154"));
  EXPECT_THAT(first, Not(HasSubstr("Total geral:")));
  EXPECT_LT(second.find("FX-4160"), second.find("Valor total:"));
  EXPECT_THAT(second, ContainsRegex("Valor total: +R\\$ 182.201,90"));
  EXPECT_THAT(second, ContainsRegex("Total geral: +R\\$ 186.641,63"));
  EXPECT_LT(second.find("Total geral:"), second.find("Página 2"));
}

// After a second call for operator 12, the folder holds exactly one file with the second
// quotation's bytes. The report is replaced, not added beside the first.
TEST_F(GerarPdfTest, ASecondCallForTheSameOperatorReplacesTheFile) {
  gerar("501");
  const std::string second = gerar("502");
  EXPECT_EQ(test_support::read_file(report_file()), second);
  EXPECT_EQ(test_support::files_under(program_folder_ / "Relatorio"),
            std::vector<std::filesystem::path>{report_file()});
}

// An unknown code is not an error. It gives a single page with the fixed headings, no logo image,
// empty customer fields, a zero "Valor total" and a "Total geral" with no value at all.
TEST_F(GerarPdfTest, CodeThatMatchesNothingGivesADocumentWithEmptyFieldsAndNoRows) {
  const std::string pdf = gerar("999999");
  ASSERT_EQ(test_support::pdf_page_count(pdf), 1);
  EXPECT_EQ(test_support::pdf_image_count(pdf), 0);
  const std::string text = test_support::pdf_page_text(pdf, 1);
  EXPECT_THAT(text, HasSubstr("RELATÓRIO DE COTAÇÃO"));
  // The labels follow one another with only spaces between them, which is how empty values show up
  // in the page text.
  EXPECT_THAT(text, ContainsRegex("Cliente: +RG/IE: +CPF/CNPJ:\n"));
  EXPECT_THAT(text, ContainsRegex("Valor total: +R\\$ 0,00"));
  EXPECT_THAT(text, ContainsRegex("Total geral:\n"));
  EXPECT_THAT(text, HasSubstr("Página 1"));
}

TEST_F(GerarPdfTest, UnsafeOperatorIsRefusedAndNothingIsWritten) {
  // The length-taking constructor keeps the embedded NUL in "a\0b". A plain literal would end at
  // the NUL and give just "a".
  for (const std::string& operador :
       {std::string("../x"), std::string("a/b"), std::string("a\\b"), std::string(".."),
        std::string("/../../x"), std::string("a\0b", 3)}) {
    SCOPED_TRACE(operador);
    std::int64_t size = -1;
    EXPECT_THROW(services::sales::GerarPDF(context_, "C", "501", "1", operador, size),
                 services::PathRefused);
    // Size is still -1, so the refusal comes before any size is reported.
    EXPECT_EQ(size, -1);
  }
  // Nothing is written under the root, not even the Relatorio folder, and no "Gerando PDF" line or
  // any other line is logged.
  EXPECT_TRUE(test_support::files_under(root_.path()).empty());
  EXPECT_TRUE(context_.lines().empty());
}

// A code with SQL text in it has to fail in the database layer with InvalidSqlValue, and no file
// may have been created by then.
TEST_F(GerarPdfTest, CodeThatIsNotAnIntegerIsRefusedBeforeAnyFile) {
  std::int64_t size = -1;
  EXPECT_THROW(services::sales::GerarPDF(context_, "C", "501 OR 1=1", "1", "12", size),
               db::InvalidSqlValue);
  EXPECT_TRUE(test_support::files_under(root_.path()).empty());
}

// Quotations of the tests' own, each issued by a company with a different
// logo, and one whose proposal total shows every rule of the sum.
class GerarPdfOwnRowsTest : public GerarPdfTest {
 protected:
  // Leftover 913xx rows are removed first, so rows from an interrupted earlier run cannot clash
  // with these inserts. Companies 91301–91303 carry a JPEG logo, a non-image logo and no logo.
  // Quotations 91301–91303 each use the company with the same key, and 91310 uses company 91303
  // with freight 99.
  GerarPdfOwnRowsTest() {
    remove_rows();
    db_.execute(
        "INSERT INTO EMPRESA (ID, NOME_EMPRESA, LOGOTIPO) VALUES (91301, 'Logo JPEG', UNHEX(?)),"
        " (91302, 'Logo BMP', UNHEX(?)), (91303, 'Sem logo', NULL)",
        {hex(test_support::sample_jpeg()), hex("BM6 a bitmap the server does not read")});
    db_.execute(
        "INSERT INTO COTACAO (CD_COTACAO, ID, CD_CLIENTE, NREG_ENDERECO_CLI, DT_COTACAO, "
        "CD_FORMA_PAGTO,"
        " CD_TIPO_PAGTO, VL_FRETE, VL_TOTAL_DESCONTO) VALUES"
        " (91301, 91301, 3001, 30011, SYSDATE, 1, 1, 0, 0), (91302, 91302, 3001, 30011, SYSDATE, "
        "1, 1, 0, 0),"
        " (91303, 91303, 3001, 30011, SYSDATE, 1, 1, 0, 0), (91310, 91303, 3001, 30011, SYSDATE, "
        "1, 1, 99, 0)");
  }
  // Cleans up on teardown as well, so the demo data used by the other tests stays as it was.
  ~GerarPdfOwnRowsTest() override { remove_rows(); }

  // Deletes run from the rows that point at others up to the companies. Each range covers every
  // key these tests insert, e.g. composed items 913100301–913100303 fall under NREG_PECAS 9131003.
  void remove_rows() {
    db_.execute("DELETE FROM ITENS_VENDA_COMPOSTO WHERE NREG_PECAS BETWEEN 9131000 AND 9131099");
    db_.execute("DELETE FROM PECAS_COTACAO WHERE CD_COTACAO BETWEEN 91300 AND 91399");
    db_.execute("DELETE FROM SERVICOS_COTACAO WHERE CD_COTACAO BETWEEN 91300 AND 91399");
    db_.execute("DELETE FROM COTACAO WHERE CD_COTACAO BETWEEN 91300 AND 91399");
    db_.execute("DELETE FROM EMPRESA WHERE ID BETWEEN 91300 AND 91399");
  }

  // Opened during member initialisation, so it is ready when the constructor body calls
  // remove_rows.
  db::Connection db_{test_support::standin_settings()};
};

// 91301's JPEG is drawn and 91303 has no logo; neither logs a "Logotipo" line. 91302's logo is a
// text the server rejects. Its PDF has no image but still names the company, and the rejection is
// logged.
TEST_F(GerarPdfOwnRowsTest, LogoFromJpegIsDrawnAnyOtherFormatIsLoggedAndLeftOut) {
  EXPECT_EQ(test_support::pdf_image_count(gerar("91301")), 1);
  EXPECT_EQ(test_support::pdf_image_count(gerar("91303")), 0);
  // Checked before the 91302 call, so a missing logo is shown to log nothing.
  EXPECT_THAT(context_.lines(), Not(testing::Contains(testing::StartsWith("Logotipo"))));

  const std::string pdf = gerar("91302");
  EXPECT_EQ(test_support::pdf_image_count(pdf), 0);
  EXPECT_THAT(test_support::pdf_page_text(pdf, 1), HasSubstr("Logo BMP"));
  EXPECT_THAT(
      context_.lines(),
      testing::Contains(
          "Logotipo da empresa não utilizado: formato não reconhecido (somente PNG ou JPEG)"));
}

// Builds quotation 91310 from four pieces, three composed components and three services, so each
// rule of the proposal total has a row that shows it. The arithmetic is in the comment just above
// the gerar call.
TEST_F(GerarPdfOwnRowsTest, ProposalTotalRoundsEachPartByAbntAndCountsOnlyWhatTheRulesSay) {
  db_.execute(
      "INSERT INTO PECAS_COTACAO (NREG, CD_COTACAO, CD_SEQUENCIA, CD_PRODUTO, QUANTIDADE, "
      "VL_UNITARIO,"
      " VL_INFO_AGENCIAMENTO, VL_UNITARIO_ACRESCIMO, VL_ACRESCIMO, VL_DESCONTO, VL_IPI, "
      "VL_ICMS_SUB, VL_ICMS,"
      " VL_PIS, VL_COFINS, AO_ICMS_ZF, AO_PIS_ZF, AO_COFINS_ZF, ITEM_REJEITADO) VALUES"
      // 0.125 is a tie: ABNT keeps the even 0.12 (half up would give 0.13).
      " (9131001, 91310, 1, 4001, 1, 0.125, NULL, 0.125, 0, 0, 1.00, 0.50, 3.00, 0.40, 2.00, 'N', "
      "'S', 'N', 'N'),"
      // The agency price 10.135 wins over the unit price; 10.135 x 2 = 20.27.
      " (9131002, 91310, 2, 4001, 2, 99.00, 10.135, 10.135, 0, 0, 0, 0, 5.00, 0.60, 1.50, 'S', "
      "'N', 'S', 'N'),"
      // Composed: its own taxes are ignored; the 'COT' components' count, 'ORC' ones do not.
      " (9131003, 91310, 3, 4003, 1, 100.00, 0, 100.00, 5.00, 2.50, 999, 999, 999, 999, 999, 'S', "
      "'N', 'N', 'N'),"
      // Rejected: left out of everything.
      " (9131004, 91310, 4, 4001, 1, 1000.00, NULL, 1000.00, 0, 0, 100, 100, 0, 0, 0, 'N', 'N', "
      "'N', 'S')");
  // Components of composed piece 9131003. Only the two 'COT' rows add to its taxes, giving IPI 2 +
  // 3 = 5.00, ICMS-ST 1.25 and ICMS 1.00. The 'ORC' row's 500s must not appear in any total.
  db_.execute(
      "INSERT INTO ITENS_VENDA_COMPOSTO (NREG, NREG_PECAS, TIPO_VENDA, CD_PRODUTO, VL_IPI, "
      "VL_ICMS_SUB, VL_ICMS)"
      " VALUES (913100301, 9131003, 'COT', 4011, 2.00, 1.25, 0.70),"
      " (913100302, 9131003, 'COT', 4012, 3.00, 0.00, 0.30),"
      " (913100303, 9131003, 'ORC', 4012, 500.00, 500.00, 500.00)");
  // Service 9131053 is rejected and left out. The others add up to (50 − 5) + 10 = 55.
  db_.execute(
      "INSERT INTO SERVICOS_COTACAO (NREG, CD_COTACAO, VL_TOTAL, VL_DESCONTO, ITEM_REJEITADO) "
      "VALUES"
      " (9131051, 91310, 50.00, 5.00, 'N'), (9131052, 91310, 10.00, 0, 'N'), (9131053, 91310, "
      "70.00, 0, 'S')");
  // Pieces 0.12 + 20.27 + (105.00 - 2.50) = 122.89; services 45 + 10 = 55;
  // ICMS-ST 0.50 + 0 + 1.25 = 1.75; IPI 1.00 + 0 + 5.00 = 6.00;
  // less ICMS ZF 5.00 + 1.00 (composed) = 6.00, PIS ZF 0.40, COFINS ZF 1.50.
  // 122.89 + 55 + 1.75 + 6.00 - 6.00 - 0.40 - 1.50 = 177.74.
  const std::string text = test_support::pdf_page_text(gerar("91310"), 1);
  EXPECT_THAT(text, ContainsRegex("Total geral: +R\\$ 177,74"));
  // The freight of 99 is printed, yet 177.74 does not include it.
  EXPECT_THAT(text, ContainsRegex("Valor frete: +R\\$ 99,00")) << "freight is shown, not added";
  EXPECT_THAT(text, ContainsRegex("Total de IPI: +R\\$ 6,00"));
  EXPECT_THAT(text, ContainsRegex("Total de ICMS de subst. +R\\$ 1,75"));
}

}  // namespace
