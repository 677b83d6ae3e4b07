/*
 * Checks GetListaOperador over the demo operators in count mode "T", window mode "I" and all mode
 * "A". It covers how each operator's columns are copied, how the stock and price-table fallbacks
 * are chosen, and that the password is deciphered with the context's cript_key. lista calls the
 * method with empty first two arguments, and operador picks one operator out of a result by code.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/masterdata/masterdata_methods.h"
#include "support/fake_call_context.h"

namespace {

using services::masterdata::GetListaOperador;
using transfer::TOperador;

// Demo data: operators 1 (Ana), 2 (Bruno) and 3 (Carla) are active mobile
// users; 4 is inactive and 5 is not a mobile user.
class ListaOperador : public testing::Test {
 protected:
  // inicio and fim default to 0, the values the count and all modes are called with here.
  std::unique_ptr<transfer::TListaOperador> lista(const std::string& tipo, int inicio = 0,
                                                  int fim = 0) {
    return GetListaOperador(context_, "", "", tipo, inicio, fim);
  }
  static const TOperador& operador(const transfer::TListaOperador& lista,
                                   const std::string& codigo) {
    for (const auto& o : lista.FListaOperador) {
      if (o->FCd_Operador == codigo) return *o;
    }
    // Throwing makes a missing operator fail the test at once, instead of handing back a reference
    // to some other row.
    throw std::runtime_error("operator " + codigo + " not in the list");
  }

  test_support::FakeCallContext context_;
};

TEST_F(ListaOperador, CountModeCountsActiveMobileOperators) {
  auto result = lista("T");
  ASSERT_EQ(result->FListaOperador.size(), 1u);
  // Only operators 1 to 3 are counted, because 4 is inactive and 5 is not a mobile user.
  EXPECT_EQ(result->FListaOperador[0]->FQtd_Registro, "3");
  // In count mode the element carries only the total, so the environmental field stays empty.
  EXPECT_EQ(result->FListaOperador[0]->FAo_Ambiental, "");
}

TEST_F(ListaOperador, OnlyWindowModeCarriesTheEnvironmentalParameter) {
  // Window 1..3 covers all three active operators, and each row gets the parameter's value "N".
  auto janela = lista("I", 1, 3);
  ASSERT_EQ(janela->FListaOperador.size(), 3u);
  for (const auto& o : janela->FListaOperador) EXPECT_EQ(o->FAo_Ambiental, "N");

  auto todos = lista("A");
  ASSERT_EQ(todos->FListaOperador.size(), 3u);
  // Mode "A" lists the same three operators but leaves FAo_Ambiental empty, so only window mode
  // reads that parameter.
  for (const auto& o : todos->FListaOperador) EXPECT_EQ(o->FAo_Ambiental, "");
}

TEST_F(ListaOperador, CopiesTheOperatorColumns) {
  auto result = lista("A");
  const TOperador& ana = operador(*result, "1");
  EXPECT_EQ(ana.FNo_Operador, "Ana Vendedora");
  EXPECT_EQ(ana.FSenha, "1234");
  EXPECT_EQ(ana.FSupervisao, "N");
  EXPECT_EQ(ana.FNivel_Aprovacao, "1");
  EXPECT_EQ(ana.FCd_Categoria, "1");
  EXPECT_EQ(ana.FTabela_Preco, "3");
  EXPECT_EQ(ana.FAo_Libera_Rel_Comissao, "S");
  EXPECT_EQ(ana.FAo_Ordem_Sequencial, "N");
  // Outside count mode FQtd_Registro is left empty on every row.
  EXPECT_EQ(ana.FQtd_Registro, "");
  // A quote inside the stored password comes back unchanged after deciphering.
  EXPECT_EQ(operador(*result, "3").FSenha, "abc'123");
}

TEST_F(ListaOperador, PrincipalStockOfTheDefaultCompanyOrZero) {
  auto result = lista("A");
  EXPECT_EQ(operador(*result, "1").FCd_Estoque, "10");
  // An operator with no stock row at all gets "0" rather than an empty text.
  EXPECT_EQ(operador(*result, "2").FCd_Estoque, "0");  // no stock at all
  EXPECT_EQ(operador(*result, "3").FCd_Estoque, "0");  // principal stock in another company
}

TEST_F(ListaOperador, OperatorWithoutPriceTableGetsTheParameter) {
  // Operator 2 has no price table of its own, so FTabela_Preco takes the parameter's value, here
  // "1".
  EXPECT_EQ(operador(*lista("A"), "2").FTabela_Preco, "1");
}

TEST_F(ListaOperador, PasswordIsDecipheredWithTheConfiguredKey) {
  // Changing the key after setup makes the same stored password decipher to something else, which
  // shows that the key is read on each call.
  context_.mutable_options().cript_key = "OUTRA-CHAVE1";
  EXPECT_NE(operador(*lista("A"), "1").FSenha, "1234");
}

}  // namespace
