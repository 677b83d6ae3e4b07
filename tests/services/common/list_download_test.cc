/*
 * Tests services::build_list, which turns a db::ResultSet into a transfer list object according to
 * a ListMode and writes progress lines through the call context, and services::log_row, which
 * writes one row's line. In Count mode the result holds one QTD value, and the list gets a single
 * element carrying only that count. In Window and All modes the caller's fill function maps each
 * row into a new element in row order. An optional hook runs once before any data is handled. An
 * empty result gives a null list. FakeCallContext records the lines so they can be compared.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "services/common/list_download.h"
#include "support/fake_call_context.h"
#include "transfer/ut_imagem_produto.h"
#include "transfer/ut_modulo.h"

namespace {

using services::ListLog;
using services::ListMode;
using services::RowView;
using transfer::TListaModulo;
using transfer::TModulo;

// The frame's bookkeeping over ready-made rows; no database is touched.
class ListFrame : public testing::Test {
 protected:
  // Builds the result set in memory: one column per name, and each row paired with one false flag
  // per value.
  static db::ResultSet rows(std::vector<std::string> names,
                            std::vector<std::vector<std::string>> values) {
    std::vector<db::Column> columns;
    for (auto& name : names) columns.push_back(db::Column{name});
    std::vector<db::Row> result;
    for (auto& row : values) result.emplace_back(row, std::vector<bool>(row.size(), false));
    return db::ResultSet(std::move(columns), std::move(result));
  }

  // The fill function copies only CD_MODULO and DESCRICAO; no hook is passed, so the two-function
  // overload is the one used.
  std::unique_ptr<TListaModulo> build(ListMode mode, const db::ResultSet& result) {
    return services::build_list<TListaModulo>(context_, mode, result, words_,
                                              [](const RowView& row, TModulo& modulo) {
                                                modulo.FCd_Modulo = row.text("CD_MODULO");
                                                modulo.FDescricao = row.text("DESCRICAO");
                                              });
  }

  test_support::FakeCallContext context_;
  // The first part is the noun of the Count line "Preparando para receber módulos. Total: N". The
  // second builds each row's line from DESCRICAO. The third begins the closing line.
  const ListLog words_{"módulos", services::obtaining("Módulo", "DESCRICAO"), "Módulos"};
};

TEST_F(ListFrame, CountModeGivesOneElementHoldingOnlyTheCount) {
  // The count text 12 goes into FQtd_Registro as given; in this mode the fill function is never
  // called, so FDescricao stays empty.
  auto lista = build(ListMode::Count, rows({"QTD"}, {{"12"}}));

  ASSERT_NE(lista, nullptr);
  ASSERT_EQ(lista->FListaModulo.size(), 1u);
  EXPECT_EQ(lista->FListaModulo[0]->FQtd_Registro, "12");
  EXPECT_EQ(lista->FListaModulo[0]->FDescricao, "");
  EXPECT_EQ(
      context_.lines(),
      (std::vector<std::string>{"Preparando para receber módulos. Total: 12",
                                "Módulos - Processo Finalizado.", "----------------------------"}));
}

TEST_F(ListFrame, RowModeFillsOneElementPerRowInOrderWithAProgressLineEach) {
  auto lista = build(ListMode::All, rows({"CD_MODULO", "DESCRICAO"}, {{"2", "B"}, {"1", "A"}}));

  // Elements follow result order, 2 before 1, with no sorting by key. In row mode FQtd_Registro is
  // left empty.
  ASSERT_EQ(lista->FListaModulo.size(), 2u);
  EXPECT_EQ(lista->FListaModulo[0]->FCd_Modulo, "2");
  EXPECT_EQ(lista->FListaModulo[1]->FDescricao, "A");
  EXPECT_EQ(lista->FListaModulo[1]->FQtd_Registro, "");
  EXPECT_EQ(context_.lines(), (std::vector<std::string>{"Obtendo Módulo: B", "Obtendo Módulo: A",
                                                        "Módulos - Processo Finalizado.",
                                                        "----------------------------"}));
}

// An empty window returns null yet still writes the closing line and the dashed separator, so
// every call ends its log block.
TEST_F(ListFrame, NoRowIsNilButStillCloses) {
  auto lista = build(ListMode::Window, rows({"CD_MODULO", "DESCRICAO"}, {}));

  EXPECT_EQ(lista, nullptr);
  EXPECT_EQ(context_.lines(), (std::vector<std::string>{"Módulos - Processo Finalizado.",
                                                        "----------------------------"}));
}

// The hook records "achou" and each filled row records "linha K", so the recorded order shows when
// the hook runs. In Count mode no row is filled.
TEST_F(ListFrame, RowsFoundRunsOnceBeforeTheRowsInEveryModeButNotForNoRow) {
  for (ListMode mode : {ListMode::Count, ListMode::Window, ListMode::All}) {
    std::vector<std::string> order;
    const db::ResultSet result = mode == ListMode::Count
                                     ? rows({"QTD"}, {{"2"}})
                                     : rows({"CD_MODULO", "DESCRICAO"}, {{"1", "A"}, {"2", "B"}});
    services::build_list<TListaModulo>(
        context_, mode, result, words_,
        [&](const RowView& row, TModulo&) { order.push_back("linha " + row.text("CD_MODULO")); },
        [&] { order.push_back("achou"); });
    const std::vector<std::string> expected =
        mode == ListMode::Count ? std::vector<std::string>{"achou"}
                                : std::vector<std::string>{"achou", "linha 1", "linha 2"};
    EXPECT_EQ(order, expected);
  }
  // With no rows the hook is never called, even in All mode.
  bool called = false;
  EXPECT_EQ(services::build_list<TListaModulo>(
                context_, ListMode::All, rows({"CD_MODULO"}, {}), words_,
                [](const RowView&, TModulo&) {}, [&] { called = true; }),
            nullptr);
  EXPECT_FALSE(called);
}

// The hook runs before the count line is written, so when it throws, the exception passes through
// and nothing at all is logged, not even the closing lines.
TEST_F(ListFrame, AHookThatFailsLeavesTheFrameWithoutClosingLines) {
  EXPECT_THROW(
      services::build_list<TListaModulo>(
          context_, ListMode::Count, rows({"QTD"}, {{"1"}}), words_,
          [](const RowView&, TModulo&) {}, [] { throw std::runtime_error("pasta recusada"); }),
      std::runtime_error);
  EXPECT_TRUE(context_.lines().empty());
}

// log_row writes only what the ListLog's row function returns. obtaining with no column gives just
// "Obtendo " plus the noun, and a lambda can combine any columns.
TEST_F(ListFrame, RowLinesAreComputedFromTheRow) {
  const db::ResultSet result = rows({"LINHA", "IMAGEM"}, {{"7", "a.jpg"}});
  services::log_row(context_, ListLog{"", services::obtaining("dados básico"), "Dados básicos"},
                    RowView(result, 0));
  services::log_row(context_,
                    ListLog{"",
                            [](const RowView& row) {
                              return row.text("LINHA") + " - Obtendo imagem: " + row.text("IMAGEM");
                            },
                            "Imagens"},
                    RowView(result, 0));
  EXPECT_EQ(context_.lines(),
            (std::vector<std::string>{"Obtendo dados básico", "7 - Obtendo imagem: a.jpg"}));
}

// The count goes into whatever count field the element type has, here FQtd_Imagem of
// TImagem_Produto, not FQtd_Registro.
TEST_F(ListFrame, ACountFieldOtherThanQtdRegistroIsFilled) {
  auto lista = services::build_list<transfer::TListaImagem_Produto>(
      context_, ListMode::Count, rows({"QTD"}, {{"4"}}), words_,
      [](const RowView&, transfer::TImagem_Produto&) {});
  ASSERT_EQ(lista->FListaImagem_Produto.size(), 1u);
  EXPECT_EQ(lista->FListaImagem_Produto[0]->FQtd_Imagem, "4");
}

}  // namespace
