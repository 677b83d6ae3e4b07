#include "services/common/upload/upload_convention.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "remote/call_context.h"
#include "remote/operation_aborted.h"
#include "remote/sent_documents.h"

namespace {

using services::upload::run_upload;
using services::upload::UploadSteps;

// The conversion stage needs no database: this context refuses to give one,
// so a test fails loudly if the stage reached for it.
class NoDatabaseContext : public remote::CallContext {
 public:
  db::Connection& connection() override { throw std::logic_error("a conversão não usa o banco"); }
  void log(const std::string& text) override { lines.push_back(text); }
  const remote::ServiceOptions& options() const override { return options_; }
  remote::SentDocuments& sent_documents() override { return sent_documents_; }

  std::vector<std::string> lines;

 private:
  remote::ServiceOptions options_;
  remote::SentDocuments sent_documents_;
};

UploadSteps steps_converting_with(std::function<bool()> convert, bool* wrote) {
  UploadSteps steps;
  steps.method_name = "SincronizarTeste";
  steps.preparing_line = "Criando variáveis para receber teste...";
  steps.missing_message = "Lista Teste não associada!";
  steps.convert = std::move(convert);
  steps.write = [wrote](db::Connection&) { *wrote = true; };
  steps.success_lines = {"Processo Finalizado."};
  return steps;
}

TEST(UploadConventionTest, ConversionFailureLogsTheMethodAndAbortsSilently) {
  NoDatabaseContext context;
  bool wrote = false;
  const UploadSteps steps =
      steps_converting_with([]() -> bool { throw std::runtime_error("tipo desconhecido"); }, &wrote);
  EXPECT_THROW(run_upload(context, steps), remote::OperationAborted);
  EXPECT_EQ(context.lines, (std::vector<std::string>{"Criando variáveis para receber teste...",
                                                     "SincronizarTeste - Erro:tipo desconhecido"}));
  EXPECT_FALSE(wrote);
}

TEST(UploadConventionTest, JsonNullReturnsFalseWithTheMissingMessageAndNoTransaction) {
  NoDatabaseContext context;
  bool wrote = false;
  const UploadSteps steps = steps_converting_with([] { return false; }, &wrote);
  EXPECT_FALSE(run_upload(context, steps));
  EXPECT_EQ(context.lines, (std::vector<std::string>{"Criando variáveis para receber teste...",
                                                     "Lista Teste não associada!"}));
  EXPECT_FALSE(wrote);
}

TEST(UploadConventionTest, NoConnectionForTheWritingStageReturnsFalse) {
  NoDatabaseContext context;
  bool wrote = false;
  const UploadSteps steps = steps_converting_with([] { return true; }, &wrote);
  EXPECT_FALSE(run_upload(context, steps));
  EXPECT_EQ(context.lines.at(1), "Erro: a conversão não usa o banco");
  EXPECT_EQ(context.lines.at(2), "----------------------------");
  EXPECT_FALSE(wrote);
}

}  // namespace
