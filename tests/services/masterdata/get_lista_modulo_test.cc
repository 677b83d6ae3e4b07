/*
 * Checks GetListaModulo against the demo data through a FakeCallContext in its three modes. Mode
 * "T" gives one element whose FQtd_Registro counts every operator/module pair. Mode "A" lists each
 * pair with FAcesso set from the access grants. Mode "I" with a window returns a slice of the list
 * ordered by operator, then by description. The tests also read the context's logged lines by
 * position, so they fix the order in which the method logs.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "services/masterdata/masterdata_methods.h"
#include "support/fake_call_context.h"

namespace {

using services::masterdata::GetListaModulo;

// Demo data: 3 active mobile operators × 4 mobile modules; access pairs
// (operator, module) = (1,1) (1,2) (2,1) (3,4); the inactive operator 4 also
// has a pair, which must not show.
class ListaModulo : public testing::Test {
 protected:
  // A fresh context for each test; its lines() keep the method's log lines in the order they were
  // written.
  test_support::FakeCallContext context_;
};

TEST_F(ListaModulo, CountsEveryOperatorModulePair) {
  // The expected total comes from 3 active operators × 4 modules = 12; the inactive operator 4
  // adds nothing even though it has an access pair.
  auto result = GetListaModulo(context_, "", "", "T", 0, 0);
  ASSERT_EQ(result->FListaModulo.size(), 1u);
  EXPECT_EQ(result->FListaModulo[0]->FQtd_Registro, "12");
  // The list's own lines around opening its statement, before the frame's.
  ASSERT_GE(context_.lines().size(), 3u);
  EXPECT_EQ(context_.lines()[0], "ListaModulo - Criando Querys");
  EXPECT_EQ(context_.lines()[1], "ListaModulo - Query aberta");
  EXPECT_TRUE(context_.lines()[2].starts_with("Preparando para receber módulos. Total: "));
}

TEST_F(ListaModulo, AccessIsSExactlyForTheGrantedPairs) {
  const std::set<std::pair<std::string, std::string>> granted = {
      {"1", "1"}, {"1", "2"}, {"2", "1"}, {"3", "4"}};
  // Mode "A" returns every pair, granted or not, so the list has 12 rows and not 4.
  auto result = GetListaModulo(context_, "", "", "A", 0, 0);

  ASSERT_EQ(result->FListaModulo.size(), 12u);
  for (const auto& modulo : result->FListaModulo) {
    // A row is "S" only when its (operator, module) pair is in granted, so (1,3) or (2,2) must
    // come back "N".
    bool expected = granted.count({modulo->FCd_Operador, modulo->FCd_Modulo}) > 0;
    EXPECT_EQ(modulo->FAcesso, expected ? "S" : "N")
        << modulo->FCd_Operador << "/" << modulo->FCd_Modulo;
  }
}

TEST_F(ListaModulo, OrderedByOperatorNameThenDescription) {
  // Window 1..4 is the first four rows of the ordered list; all four belong to operator 1 and
  // differ only in description.
  auto result = GetListaModulo(context_, "", "", "I", 1, 4);

  ASSERT_EQ(result->FListaModulo.size(), 4u);
  std::vector<std::string> descricoes;
  for (const auto& modulo : result->FListaModulo) {
    EXPECT_EQ(modulo->FCd_Operador, "1");
    descricoes.push_back(modulo->FDescricao);
  }
  EXPECT_EQ(descricoes, (std::vector<std::string>{"Coleta", "Inventário", "Logística", "Vendas"}));
  // The third log line names the first module read, so the per-module lines follow the two query
  // lines.
  EXPECT_EQ(context_.lines()[2], "Obtendo Módulo: Coleta");
}

}  // namespace
