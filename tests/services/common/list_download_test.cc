#include <gtest/gtest.h>

#include "services/common/list_download.h"
#include "support/fake_call_context.h"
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
  static db::ResultSet rows(std::vector<std::string> names,
                            std::vector<std::vector<std::string>> values) {
    std::vector<db::Column> columns;
    for (auto& name : names) columns.push_back(db::Column{name});
    std::vector<db::Row> result;
    for (auto& row : values) result.emplace_back(row, std::vector<bool>(row.size(), false));
    return db::ResultSet(std::move(columns), std::move(result));
  }

  std::unique_ptr<TListaModulo> build(ListMode mode, const db::ResultSet& result) {
    return services::build_list<TListaModulo>(
        context_, mode, result, words_, [](const RowView& row, TModulo& modulo) {
          modulo.FCd_Modulo = row.text("CD_MODULO");
          modulo.FDescricao = row.text("DESCRICAO");
        });
  }

  test_support::FakeCallContext context_;
  const ListLog words_{"módulos", "Módulo", "DESCRICAO", "Módulos"};
};

TEST_F(ListFrame, CountModeGivesOneElementHoldingOnlyTheCount) {
  auto lista = build(ListMode::Count, rows({"QTD"}, {{"12"}}));

  ASSERT_NE(lista, nullptr);
  ASSERT_EQ(lista->FListaModulo.size(), 1u);
  EXPECT_EQ(lista->FListaModulo[0]->FQtd_Registro, "12");
  EXPECT_EQ(lista->FListaModulo[0]->FDescricao, "");
  EXPECT_EQ(context_.lines(),
            (std::vector<std::string>{"Preparando para receber módulos. Total: 12",
                                      "Módulos - Processo Finalizado.",
                                      "----------------------------"}));
}

TEST_F(ListFrame, RowModeFillsOneElementPerRowInOrderWithAProgressLineEach) {
  auto lista = build(ListMode::All, rows({"CD_MODULO", "DESCRICAO"}, {{"2", "B"}, {"1", "A"}}));

  ASSERT_EQ(lista->FListaModulo.size(), 2u);
  EXPECT_EQ(lista->FListaModulo[0]->FCd_Modulo, "2");
  EXPECT_EQ(lista->FListaModulo[1]->FDescricao, "A");
  EXPECT_EQ(lista->FListaModulo[1]->FQtd_Registro, "");
  EXPECT_EQ(context_.lines(),
            (std::vector<std::string>{"Obtendo Módulo: B", "Obtendo Módulo: A",
                                      "Módulos - Processo Finalizado.",
                                      "----------------------------"}));
}

TEST_F(ListFrame, NoRowIsNilButStillCloses) {
  auto lista = build(ListMode::Window, rows({"CD_MODULO", "DESCRICAO"}, {}));

  EXPECT_EQ(lista, nullptr);
  EXPECT_EQ(context_.lines(), (std::vector<std::string>{"Módulos - Processo Finalizado.",
                                                        "----------------------------"}));
}

TEST_F(ListFrame, JsonTwinMarshalsTheListAndNilAsNull) {
  auto lista = build(ListMode::Count, rows({"QTD"}, {{"0"}}));
  boost::json::value json = services::json_twin(std::move(lista));
  EXPECT_EQ(json.at("type"), "utModulo.TListaModulo");
  EXPECT_EQ(json.at("fields").at("FListaModulo").at(0).at("fields").at("FQtd_Registro"), "0");

  EXPECT_TRUE(services::json_twin(std::unique_ptr<TListaModulo>()).is_null());
}

TEST_F(ListFrame, ProgressLineWithoutNameColumnIsTheWordsAlone) {
  services::log_row(context_, ListLog{"", "dados básico", "", "Dados básicos"},
                    RowView(rows({"X"}, {{"1"}}), 0));
  EXPECT_EQ(context_.lines(), std::vector<std::string>{"Obtendo dados básico"});
}

}  // namespace
