/*
 * Tests the writing stage of run_upload with a FakeCallContext connection. The write callback runs
 * inside a transaction, and its returned text is logged before 'Processo Finalizado.' and the
 * separator. On any exception, whether thrown, a services::Refused, a database error or a failing
 * COMMIT, the undo callback runs first, 'Erro: ' plus the message is logged, the transaction is
 * rolled back and run_upload returns false. ExampleMovements counts and removes the inserted rows.
 */
#include "services/common/upload/upload_convention.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "db/connection.h"
#include "services/common/error_kinds.h"
#include "support/failure_points.h"
#include "support/fake_call_context.h"
#include "support/seeded_rows.h"
#include "support/standin.h"
#include "upload_test_list.h"

namespace {

using services::upload::run_upload;
using services::upload::WriteList;
using upload_test::TListaTeste;

// The opening text is empty, and the expected logs contain no line for it.
const services::upload::UploadTexts kTexts{"SincronizarTeste", "", "Lista Teste não associada!"};

// The writing stage against the stand-in: one row of EXEMPLO_MOVIMENTO per
// element, tagged with this test's own description, removed afterwards.
class UploadWritingTest : public ::testing::Test {
 protected:
  bool upload(const WriteList<TListaTeste>& write) { return upload_with(context_, write); }
  bool upload_with(test_support::FakeCallContext& context, const WriteList<TListaTeste>& write) {
    // The undo callback logs a marker so each test can check that it ran and that it ran before
    // the error line.
    return run_upload<TListaTeste>(context, upload_test::lista_json({"um", "dois"}), kTexts, write,
                                   [&context] { context.log("desfazendo arquivos"); });
  }
  // One row per element, the last element's name in the commit line.
  WriteList<TListaTeste> insert_each() {
    // With the names "um" and "dois" this inserts two rows and returns "Commit - Teste dois com
    // êxito !".
    return [this](db::Connection& connection, const TListaTeste& lista) {
      std::string last;
      for (const auto& teste : lista.FListaTeste) {
        insert_row(connection);
        last = teste->FNome;
      }
      return "Commit - Teste " + last + " com êxito !";
    };
  }
  void insert_row(db::Connection& connection) { movements_.insert(connection); }
  long rows() { return movements_.count(); }

  test_support::ExampleMovements movements_;
  test_support::FakeCallContext context_;
};

TEST_F(UploadWritingTest, SuccessCommitsTheConvertedListAndLogsTheSuccessLines) {
  EXPECT_TRUE(upload([this](db::Connection& connection, const TListaTeste& lista) {
    // The write runs inside an open transaction, which is closed again after success.
    EXPECT_TRUE(connection.in_transaction());
    return insert_each()(connection, lista);
  }));
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(context_.lines(),
            (std::vector<std::string>{"Commit - Teste dois com êxito !", "Processo Finalizado.",
                                      "----------------------------"}));
  EXPECT_FALSE(context_.connection().in_transaction());
}

TEST_F(UploadWritingTest, WithoutACommitLineOnlyTheClosingLinesAreLogged) {
  // An empty commit line is not logged; only the two closing lines remain.
  EXPECT_TRUE(upload([](db::Connection&, const TListaTeste&) { return std::string(); }));
  EXPECT_EQ(context_.lines(),
            (std::vector<std::string>{"Processo Finalizado.", "----------------------------"}));
}

TEST_F(UploadWritingTest, FailureUndoesFilesLogsRollsBackAndReturnsFalse) {
  EXPECT_FALSE(upload([this](db::Connection& connection, const TListaTeste&) -> std::string {
    insert_row(connection);
    throw std::runtime_error("sequência inexistente");
  }));
  // The row was inserted before the throw, so a count of 0 proves the rollback.
  EXPECT_EQ(rows(), 0) << "the first row must be rolled back";
  EXPECT_EQ(context_.lines(),
            (std::vector<std::string>{"desfazendo arquivos", "Erro: sequência inexistente",
                                      "----------------------------"}));
  EXPECT_FALSE(context_.connection().in_transaction());
}

// The ERP or a rule saying no ends an upload as a database error does.
TEST_F(UploadWritingTest, ARefusalInTheWritingStageRollsBackLikeAnyFailure) {
  EXPECT_FALSE(upload([this](db::Connection& connection, const TListaTeste&) -> std::string {
    insert_row(connection);
    throw services::Refused("Mesa bloqueada");
  }));
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(context_.lines(),
            (std::vector<std::string>{"desfazendo arquivos", "Erro: Mesa bloqueada",
                                      "----------------------------"}));
  EXPECT_FALSE(context_.connection().in_transaction());
}

TEST_F(UploadWritingTest, DatabaseErrorInTheWritingStageIsReportedTheSameWay) {
  EXPECT_FALSE(upload([this](db::Connection& connection, const TListaTeste&) {
    insert_row(connection);
    // This insert is meant to fail in the database. The message depends on the driver, so only the
    // 'Erro: ' prefix is checked.
    connection.execute("INSERT INTO EXEMPLO_MOVIMENTO (CD_MOVIMENTO) VALUES (NULL)");
    return std::string();
  }));
  EXPECT_EQ(rows(), 0);
  ASSERT_EQ(context_.lines().size(), 3u);
  EXPECT_TRUE(context_.lines()[1].starts_with("Erro: ")) << context_.lines()[1];
}

TEST_F(UploadWritingTest, AFailingCommitUndoesFilesRollsBackAndReturnsFalse) {
  // Failing the third statement hits COMMIT: two INSERTs come first, one per element, and they
  // share one text, so seen()[0] stands for both.
  context_.fault_switch().fail_at(3);
  EXPECT_FALSE(upload(insert_each()));
  EXPECT_EQ(context_.fault_switch().seen(),
            (std::vector<std::string>{context_.fault_switch().seen()[0],
                                      context_.fault_switch().seen()[0], "COMMIT"}));
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(context_.lines(),
            (std::vector<std::string>{"desfazendo arquivos", "Erro: Falha provocada: COMMIT",
                                      "----------------------------"}));
  EXPECT_FALSE(context_.connection().in_transaction());
}

TEST_F(UploadWritingTest, FailingAtEachStatementInTurnLeavesNoRowsAndReturnsFalse) {
  // Runs the upload once for each statement the fault switch reaches, with a fresh context each
  // time and that statement made to fail. The cleanup lambda removes rows between runs, and the
  // last lambda checks each failing run.
  test_support::for_each_failure_point<bool>(
      [] { return std::make_unique<test_support::FakeCallContext>(); },
      [this](test_support::FakeCallContext& context) {
        return upload_with(context, insert_each());
      },
      [](const bool& result) { return result; }, [this] { movements_.remove(); },
      [this](const test_support::FailurePoint& point, const bool& result,
             test_support::FakeCallContext& context) {
        EXPECT_FALSE(result);
        EXPECT_EQ(rows(), 0);
        // Whichever statement fails, undo comes first and the error names that statement.
        EXPECT_EQ(context.lines().front(), "desfazendo arquivos");
        EXPECT_EQ(context.lines().at(1), "Erro: Falha provocada: " + point.statement);
      });
}

}  // namespace
