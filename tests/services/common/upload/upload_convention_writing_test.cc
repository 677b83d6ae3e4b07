#include "services/common/upload/upload_convention.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "db/connection.h"
#include "support/fake_call_context.h"
#include "support/standin.h"

namespace {

using services::upload::run_upload;
using services::upload::UploadSteps;

// The writing stage against the stand-in: rows of EXEMPLO_MOVIMENTO tagged
// with this test's own description, removed afterwards.
class UploadWritingTest : public ::testing::Test {
 protected:
  UploadWritingTest() {
    tag_ = "upload-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    steps_.method_name = "SincronizarTeste";
    steps_.missing_message = "Lista Teste não associada!";
    steps_.convert = [] { return true; };
    steps_.success_lines = {"Commit - Teste com êxito !", "Processo Finalizado.", "----------------------------"};
    steps_.undo_files = [this] { context_.log("desfazendo arquivos"); };
  }
  ~UploadWritingTest() override {
    observer_.execute("DELETE FROM EXEMPLO_MOVIMENTO WHERE DS_MOVIMENTO = ?", {tag_});
  }

  void insert_row(db::Connection& connection) {
    connection.execute(
        "INSERT INTO EXEMPLO_MOVIMENTO (CD_MOVIMENTO, DS_MOVIMENTO) VALUES (SEQ_EXEMPLO.NEXTVAL, ?)", {tag_});
  }
  long rows() {
    return std::stol(
        observer_.query("SELECT COUNT(*) QTD FROM EXEMPLO_MOVIMENTO WHERE DS_MOVIMENTO = ?", {tag_}).text(0, "QTD"));
  }

  std::string tag_;
  UploadSteps steps_;
  test_support::FakeCallContext context_;
  db::Connection observer_{test_support::standin_settings()};
};

TEST_F(UploadWritingTest, SuccessCommitsAndLogsTheSuccessLines) {
  steps_.write = [this](db::Connection& connection) {
    EXPECT_TRUE(connection.in_transaction());
    insert_row(connection);
    insert_row(connection);
  };
  EXPECT_TRUE(run_upload(context_, steps_));
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(context_.lines(), steps_.success_lines);
  EXPECT_FALSE(context_.connection().in_transaction());
}

TEST_F(UploadWritingTest, FailureUndoesFilesLogsRollsBackAndReturnsFalse) {
  steps_.write = [this](db::Connection& connection) {
    insert_row(connection);
    throw std::runtime_error("sequência inexistente");
  };
  EXPECT_FALSE(run_upload(context_, steps_));
  EXPECT_EQ(rows(), 0) << "the first row must be rolled back";
  EXPECT_EQ(context_.lines(), (std::vector<std::string>{"desfazendo arquivos", "Erro: sequência inexistente",
                                                        "----------------------------"}));
  EXPECT_FALSE(context_.connection().in_transaction());
}

TEST_F(UploadWritingTest, DatabaseErrorInTheWritingStageIsReportedTheSameWay) {
  steps_.write = [this](db::Connection& connection) {
    insert_row(connection);
    connection.execute("INSERT INTO EXEMPLO_MOVIMENTO (CD_MOVIMENTO) VALUES (NULL)");
  };
  EXPECT_FALSE(run_upload(context_, steps_));
  EXPECT_EQ(rows(), 0);
  ASSERT_EQ(context_.lines().size(), 3u);
  EXPECT_TRUE(context_.lines()[1].starts_with("Erro: ")) << context_.lines()[1];
}

}  // namespace
