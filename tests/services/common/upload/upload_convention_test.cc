/*
 * Tests the conversion stage of run_upload with a context whose connection() throws, which makes
 * any database use visible. run_upload logs the opening text, converts the JSON to TListaTeste,
 * and only then asks for a connection. A JSON of another class logs the method's error and throws
 * OperationAborted. JSON null logs the missing-list message and returns false. A good list returns
 * false when the connection request fails.
 */
#include "services/common/upload/upload_convention.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "remote/call_context.h"
#include "remote/operation_aborted.h"
#include "upload_test_list.h"

namespace {

using services::upload::run_upload;
using upload_test::TListaTeste;

// Method name, opening log line, and the message logged when the list is null, in that order, as
// the expected log lines show.
const services::upload::UploadTexts kTexts{
    "SincronizarTeste", "Criando variáveis para receber teste...", "Lista Teste não associada!"};

// The conversion stage needs no database: this context refuses to give one,
// so a test fails loudly if the stage reached for it.
class NoDatabaseContext : public remote::CallContext {
 public:
  // The message reappears as 'Erro: ...' in the third test, which proves the connection is
  // requested only after conversion succeeds.
  db::Connection& connection() override { throw std::logic_error("a conversão não usa o banco"); }
  void log(const std::string& text) override { lines.push_back(text); }
  const remote::ServiceOptions& options() const override { return options_; }

  std::vector<std::string> lines;

 private:
  remote::ServiceOptions options_;
};

class UploadConventionTest : public testing::Test {
 protected:
  bool upload(const boost::json::value& json) {
    // The write callback only records that it ran and returns an empty commit line.
    return run_upload<TListaTeste>(context_, json, kTexts,
                                   [this](db::Connection&, const TListaTeste&) {
                                     wrote_ = true;
                                     return std::string();
                                   });
  }

  NoDatabaseContext context_;
  bool wrote_ = false;
};

TEST_F(UploadConventionTest, ConversionFailureLogsTheMethodAndAbortsSilently) {
  const boost::json::value other =
      boost::json::parse(R"({"type":"utOutro.TListaOutro","id":1,"fields":{}})");
  // The expected type is unit and class joined, utTeste.TListaTeste. OperationAborted escapes
  // run_upload, while the other failures become a false result.
  EXPECT_THROW(upload(other), remote::OperationAborted);
  EXPECT_EQ(context_.lines,
            (std::vector<std::string>{
                "Criando variáveis para receber teste...",
                "SincronizarTeste - Erro:O JSON recebido é um \"utOutro.TListaOutro\", "
                "esperado \"utTeste.TListaTeste\""}));
  EXPECT_FALSE(wrote_);
}

TEST_F(UploadConventionTest, JsonNullReturnsFalseWithTheMissingMessageAndNoTransaction) {
  // nullptr converts to a JSON null value.
  EXPECT_FALSE(upload(nullptr));
  EXPECT_EQ(context_.lines, (std::vector<std::string>{"Criando variáveis para receber teste...",
                                                      "Lista Teste não associada!"}));
  EXPECT_FALSE(wrote_);
}

TEST_F(UploadConventionTest, NoConnectionForTheWritingStageReturnsFalse) {
  EXPECT_FALSE(upload(upload_test::lista_json({"a"})));
  EXPECT_EQ(context_.lines, (std::vector<std::string>{"Criando variáveis para receber teste...",
                                                      "Erro: a conversão não usa o banco",
                                                      "----------------------------"}));
  EXPECT_FALSE(wrote_);
}

}  // namespace
