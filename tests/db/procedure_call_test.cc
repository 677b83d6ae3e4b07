/*
 * Tests Connection::call_procedure on routines reached through standin_settings(). Arguments are
 * texts in position order, and positions not given are sent as NULL. The ProcedureResult reads
 * outputs by name regardless of case, by position through at() and output_text(), and a function's
 * result through return_value(). Numeric outputs come back as text with a decimal comma. Every
 * mistake raises DatabaseError and leaves the connection usable.
 */
#include <gtest/gtest.h>

#include "db/connection.h"
#include "db/database_error.h"
#include "support/standin.h"

namespace {

class ProcedureCallTest : public ::testing::Test {
 protected:
  db::Connection connection_{test_support::standin_settings()};
};

TEST_F(ProcedureCallTest, PositionsNotGivenAreNullAndOutValuesComeBackAsText) {
  db::ProcedureResult result = connection_.call_procedure("PCK_EXEMPLO", "P_CALCULA", {"2", "3"});
  EXPECT_EQ(result.text("P_RESULTADO"), "6");
  EXPECT_EQ(result.text("P_MENSAGEM"), "sem observação");
  EXPECT_EQ(result.text("P_DATA"), "14/01/2022 10:30:05");
  // The same output, P_RESULTADO, is at(4) here and output_text(3) below.
  EXPECT_EQ(result.at(4), result.value("p_resultado"));
  EXPECT_FALSE(result.at(1).has_value()) << "IN positions carry no value back";
  EXPECT_EQ(result.output_text(3), "6") << "counted from 0, as the arguments are filled";
  // Index 0, a negative index and one past the end all give empty text rather than throwing.
  EXPECT_EQ(result.output_text(0), "");
  EXPECT_EQ(result.output_text(-1), "");
  EXPECT_EQ(result.output_text(99), "");
}

TEST_F(ProcedureCallTest, EveryArgumentGivenAndDecimalResult) {
  db::ProcedureResult result =
      connection_.call_procedure("pck_exemplo", "p_calcula", {"2.5", "1.5", "ok"});
  EXPECT_EQ(result.text("P_RESULTADO"), "3,75");
  EXPECT_EQ(result.text("P_MENSAGEM"), "observação: ok");
}

TEST_F(ProcedureCallTest, NoArgumentsAtAllSendsEveryPositionAsNull) {
  db::ProcedureResult result = connection_.call_procedure("PCK_EXEMPLO", "P_CALCULA");
  EXPECT_EQ(result.text("P_RESULTADO"), "0");
}

// The order package's header routine leaves its NUMBER output NULL when it
// refuses a document; a NULL number output reads as NULL, not as a number.
TEST_F(ProcedureCallTest, NullNumberOutputIsNull) {
  // 29 positions, with only the first set.
  db::Params arguments(29);
  arguments[0] = "X";
  db::ProcedureResult result =
      connection_.call_procedure("PCK_GESTAO_WEB", "P_GERA_PEDIDO", arguments);
  EXPECT_FALSE(result.value("V_CD_COTACAO").has_value());
  EXPECT_EQ(result.text("V_ERRO"), "Tipo de documento inválido: X");
  // The positions the order upload reads them at.
  EXPECT_EQ(result.output_text(13), "");
  EXPECT_EQ(result.output_text(14), "Tipo de documento inválido: X");
}

TEST_F(ProcedureCallTest, StandAloneFunctionReturnsItsValue) {
  // An empty package name calls a routine that stands alone.
  db::ProcedureResult result =
      connection_.call_procedure("", "F_VERIFICA_PARAMETRO", {"TEXTO_LONGO_EXEMPLO"});
  EXPECT_EQ(result.return_value().value_or("<null>"), "valor longo do parâmetro");
  result = connection_.call_procedure("", "F_VERIFICA_PARAMETRO", {"CHAVE_INEXISTENTE"});
  EXPECT_FALSE(result.return_value().has_value());
}

TEST_F(ProcedureCallTest, MistakesAreDatabaseErrorsAndLeaveTheConnectionUsable) {
  EXPECT_THROW(connection_.call_procedure("PCK_EXEMPLO", "P_NAO_EXISTE"), db::DatabaseError);
  EXPECT_THROW(
      connection_.call_procedure("PCK_EXEMPLO", "P_CALCULA", {"1", "2", "3", "4", "5", "6", "7"}),
      db::DatabaseError);
  EXPECT_THROW(connection_.call_procedure("PCK_EXEMPLO", "P_CALCULA", {"não é número"}),
               db::DatabaseError);
  // The unknown name is refused by value() on the result, after the call itself has succeeded.
  EXPECT_THROW(connection_.call_procedure("PCK_EXEMPLO", "P_CALCULA", {"1"}).value("P_NENHUM"),
               db::DatabaseError);
  // After the failures above, a call on the same connection still returns its result.
  EXPECT_EQ(connection_.call_procedure("PCK_EXEMPLO", "P_CALCULA", {"4"}).text("P_RESULTADO"), "4");
}

}  // namespace
