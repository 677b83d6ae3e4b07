#include <gtest/gtest.h>

#include "db/connection.h"
#include "db/transaction.h"
#include "services/common/checa_parametro.h"
#include "support/fake_call_context.h"

namespace {

using services::Checa_Parametro;
using services::ParametroTela;

class ChecaParametro : public testing::Test {
 protected:
  test_support::FakeCallContext context_;
};

TEST_F(ChecaParametro, ReadsValorWhenValorLongoIsEmpty) {
  EXPECT_EQ(Checa_Parametro(context_, "MASCARA_LOTE", false), "S");
  EXPECT_TRUE(context_.lines().empty());
}

TEST_F(ChecaParametro, ValorLongoWinsWhenSet) {
  std::vector<ParametroTela> tela;
  EXPECT_EQ(Checa_Parametro(context_, "TEXTO_LONGO_EXEMPLO", false, &tela),
            "valor longo do parâmetro");
  ASSERT_EQ(tela.size(), 1u);
  EXPECT_EQ(tela[0].PARAMETRO, "Novo");
  EXPECT_EQ(tela[0].CHAVE, "TEXTO_LONGO_EXEMPLO");
  EXPECT_EQ(tela[0].DS_PARAMETRO, "Parâmetro cujo valor longo prevalece");
  EXPECT_EQ(tela[0].VALOR, "valor longo do parâmetro");
}

TEST_F(ChecaParametro, UnknownKeyIsEmptyAndTellsTheOperator) {
  EXPECT_EQ(Checa_Parametro(context_, "NAO_EXISTE", false), "");
  EXPECT_EQ(context_.lines(),
            std::vector<std::string>{"Parâmetro não encontrado : \"NAO_EXISTE\""});
}

TEST_F(ChecaParametro, KeysAreComparedExactlyAndQuoted) {
  // Keys match case-sensitively, and a quote in a key is passed as data. Each lookup returns ""
  // and logs one not-found line, two in all.
  EXPECT_EQ(Checa_Parametro(context_, "mascara_lote", false), "");
  EXPECT_EQ(Checa_Parametro(context_, "X' OR '1'='1", false), "");
  EXPECT_EQ(context_.lines().size(), 2u);
}

TEST_F(ChecaParametro, OldTableReadsTheColumnOfTheFirstRow) {
  std::vector<ParametroTela> tela;
  EXPECT_EQ(Checa_Parametro(context_, "AO_CONTROLA_ESTOQUE", true, &tela), "S");
  ASSERT_EQ(tela.size(), 1u);
  EXPECT_EQ(tela[0].PARAMETRO, "Antigo");
  EXPECT_EQ(tela[0].CHAVE, "AO_CONTROLA_ESTOQUE");
  EXPECT_EQ(tela[0].DS_PARAMETRO, "AO_CONTROLA_ESTOQUE");
}

TEST_F(ChecaParametro, OldTableWithoutTheColumnIsEmptyAndTellsTheOperator) {
  // A missing column in the old table logs a different message from a missing key in the new one.
  EXPECT_EQ(Checa_Parametro(context_, "NAO_E_COLUNA", true), "");
  EXPECT_EQ(context_.lines(), std::vector<std::string>{"O parâmetro NAO_E_COLUNA não existe!"});
}

}  // namespace
