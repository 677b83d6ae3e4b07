// GerarPDF as the devices call it: over HTTP, through the published method
// list, against the stand-in's demo quotations.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <filesystem>
#include <thread>

#include "method_server.h"
#include "pdf_tools.h"
#include "services/sales/sales_methods.h"
#include "support/temporary_folder.h"

namespace {

using remote_test::HttpResponse;
using remote_test::HttpTestClient;
using testing::HasSubstr;

// Prefix of every method URL. server_.request takes the path after it, while the raw client in the
// concurrency test needs it in full.
const std::string kPath = "/datasnap/rest/TServerMethods1/";

// Each test gets its own temporary root and a method server with the sales methods registered,
// whose program folder is programa under that root.
class SalesHttp : public testing::Test {
 protected:
  // The PDF of one GerarPDF reply, after checking that Size counts its bytes.
  static std::string pdf_of(const HttpResponse& response) {
    // The JSON reply's result array holds Size first and the stream second, as an array of byte
    // values; each value becomes one char of the returned text.
    EXPECT_EQ(response.status, 200u) << response.body;
    const boost::json::array result = boost::json::parse(response.body).at("result").as_array();
    EXPECT_EQ(result.size(), 2u);
    const boost::json::array& bytes = result.at(1).as_array();
    EXPECT_EQ(result.at(0).as_int64(), static_cast<std::int64_t>(bytes.size()));
    std::string pdf;
    for (const boost::json::value& byte : bytes) pdf += static_cast<char>(byte.as_int64());
    return pdf;
  }
  // GerarPDF writes the report to Relatorio/Operador_<operator>_Cotacao.pdf under the program
  // folder, and the tests read it back from there.
  std::filesystem::path report_file(const std::string& operador) const {
    return server_.options().program_folder / "Relatorio" /
           ("Operador_" + operador + "_Cotacao.pdf");
  }

  test_support::TemporaryFolder root_;
  remote_test::MethodServer server_{&services::sales::register_sales_methods,
                                    {.program_folder = root_.path() / "programa"}};
};

TEST_F(SalesHttp, GerarPdfAnswersSizeAndTheFileBytes) {
  // The path segments are kind C, code 501, report type 1 and operator 12. The reply must equal
  // the written file byte for byte.
  const std::string pdf = pdf_of(server_.request("GET", "GerarPDF/C/501/1/12"));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(test_support::read_file(report_file("12")), pdf);
  EXPECT_THAT(test_support::pdf_page_text(pdf, 1), HasSubstr("José Antônio Conceição Araújo"));
}

// Two threads, each with its own HTTP client, ask four times for different quotations under
// operator 7, so both write to one file name. Every reply must still be its own quotation: 501 has
// one page and 502 has two.
TEST_F(SalesHttp, TwoCallsAtOnceForOneOperatorEachGetTheirOwnQuotation) {
  constexpr int kRounds = 4;
  struct Caller {
    std::string codigo;
    std::vector<std::string> pdfs;
  };
  Caller callers[] = {{"501", {}}, {"502", {}}};
  std::vector<std::thread> threads;
  for (Caller& caller : callers) {
    threads.emplace_back([this, &caller] {
      HttpTestClient client(server_.port());
      for (int round = 0; round < kRounds; ++round) {
        caller.pdfs.push_back(pdf_of(client.get(kPath + "GerarPDF/C/" + caller.codigo + "/1/7")));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  for (const Caller& caller : callers) {
    ASSERT_EQ(caller.pdfs.size(), static_cast<std::size_t>(kRounds));
    for (const std::string& pdf : caller.pdfs) {
      SCOPED_TRACE(caller.codigo);
      const std::string first_page = test_support::pdf_page_text(pdf, 1);
      if (caller.codigo == "501") {
        EXPECT_EQ(test_support::pdf_page_count(pdf), 1);
        EXPECT_THAT(first_page, HasSubstr("José Antônio Conceição Araújo"));
      } else {
        EXPECT_EQ(test_support::pdf_page_count(pdf), 2);
        EXPECT_THAT(first_page, HasSubstr("Açougue e Mercearia Irmãos Gonçalves"));
      }
    }
  }
  // The file holds one of the two documents, whole, and nothing else is left.
  const std::string file = test_support::read_file(report_file("7"));
  EXPECT_GE(test_support::pdf_page_count(file), 1);
  // Only that one report file may exist under Relatorio once both threads are done.
  EXPECT_EQ(test_support::files_under(server_.options().program_folder / "Relatorio"),
            std::vector<std::filesystem::path>{report_file("7")});
}

TEST_F(SalesHttp, UnsafeOperatorGetsAnErrorReplyAndNoFile) {
  // These operators decode to a slash, to .., or to a backslash. Each must be answered with status
  // 500 and an error starting with Nome recusado (operador):, and no file may be written anywhere
  // under the root.
  for (const char* operador : {"..%2Fx", "a%2Fb", "%2E%2E", "a%5Cb"}) {
    SCOPED_TRACE(operador);
    const HttpResponse response =
        server_.request("GET", std::string("GerarPDF/C/501/1/") + operador);
    EXPECT_EQ(response.status, 500u);
    EXPECT_THAT(boost::json::parse(response.body).at("error").as_string().c_str(),
                testing::StartsWith("Nome recusado (operador): "));
  }
  EXPECT_TRUE(test_support::files_under(root_.path()).empty());
}

}  // namespace
