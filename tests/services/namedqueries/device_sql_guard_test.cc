/*
 * Checks device_sql_refusal, which returns nullopt for a text it accepts and otherwise one refusal
 * message, and sql_tokens, the lexer behind it that reads text as SqlDialect::kOracle or kMariaDb.
 * Accepted texts are single SELECT or WITH queries whose semicolons, INTO and FOR UPDATE appear
 * only inside literals, quoted names, comments or longer words. Each refused text must give the
 * exact message for the rule it breaks. A third group holds texts the two dialects read
 * differently, and these must be refused with some message.
 */
#include "services/namedqueries/device_sql_guard.h"

#include <gtest/gtest.h>

#include "services/namedqueries/sql_tokens.h"

namespace services::namedqueries {
namespace {

TEST(DeviceSqlGuard, AcceptsSingleQueries) {
  // INTO, FOR and UPDATE count only as whole words, so DT_INTO, INTO_X, A.FOR and A.UPDATED pass;
  // a lone "--" at the end is a closed comment.
  const char* accepted[] = {
      "SELECT * FROM V_AGENDAMENTO_MOBILE WHERE TIPO = 'S'  AND CD_CLIENTE = 10",
      "  select 1 from dual",
      "\n\tSELECT 1 FROM DUAL",
      "WITH X AS (SELECT 1 A FROM DUAL) SELECT * FROM X",
      "SELECT DT_INTO, INTO_X, FOR_UPDATE, UPDATE_FOR FROM T",
      "SELECT A.FOR, A.UPDATED FROM T A",
      "SELECT 'a;b' FROM DUAL",
      "SELECT 'SELECT 1 INTO X FOR UPDATE;' FROM DUAL",
      "SELECT 'it''s' || 'D''Ávila' FROM DUAL",
      "SELECT \"A;B\", \"INTO\" FROM T",
      "SELECT /*+ FIRST_ROWS */ 1 FROM DUAL",
      "SELECT 1 FROM DUAL /* ; INTO */",
      "SELECT 1 FROM DUAL -- comentário; INTO\n",
      "SELECT 1 FROM DUAL --",
      "SELECT 'Inventário: '||NR_INVENTARIO LINHA1 FROM INVENTARIO_ESTOQUE I",
      "SELECT NVL(SUM(X.VL_TOTAL), 0) FROM (SELECT 1 VL_TOTAL FROM DUAL) X WHERE ROWNUM = 1",
      "SELECT CD_CLIENTE FROM CLIENTE WHERE NO_CLIENTE LIKE 'JO%' ORDER BY 1",
  };
  for (const char* sql : accepted) {
    // nullopt means accepted; the text is printed with any failure to show which case broke.
    EXPECT_EQ(device_sql_refusal(sql), std::nullopt) << sql;
  }
}

TEST(DeviceSqlGuard, RefusesAnythingButOneQuery) {
  const std::string not_a_query =
      "Comando recusado: só é aceita uma consulta que comece com SELECT ou WITH.";
  const std::string semicolon =
      "Comando recusado: o caractere ';' não é aceito (apenas uma consulta por vez).";
  const std::string into = "Comando recusado: consultas com INTO não são aceitas.";
  const std::string for_update = "Comando recusado: consultas com FOR UPDATE não são aceitas.";
  const std::string unclosed = "Comando recusado: texto entre aspas ou comentário sem fechamento.";
  const std::string alternative = "Comando recusado: literais no formato q'...' não são aceitos.";
  const std::pair<const char*, const std::string*> refused[] = {
      {"", &not_a_query},
      {"   ", &not_a_query},
      {"UPDATE PARAMETRO SET VALOR = 1", &not_a_query},
      {"DELETE FROM PARAMETRO", &not_a_query},
      {"INSERT INTO PARAMETRO (CHAVE) VALUES ('X')", &not_a_query},
      {"BEGIN DELETE FROM PARAMETRO; END;", &not_a_query},
      {"DECLARE X NUMBER; BEGIN NULL; END;", &not_a_query},
      {"CALL PCK_EXEMPLO.P_REGISTRA('x', 1)", &not_a_query},
      {"(SELECT 1 FROM DUAL)", &not_a_query},
      {"/* SELECT */ DELETE FROM PARAMETRO", &not_a_query},
      {"SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", &semicolon},
      {"SELECT 1 FROM DUAL;", &semicolon},
      {"WITH FUNCTION F RETURN NUMBER IS BEGIN RETURN 1; END; SELECT F FROM DUAL", &semicolon},
      {"SELECT CHAVE INTO V_CHAVE FROM PARAMETRO", &into},
      {"SELECT * FROM PARAMETRO INTO OUTFILE '/tmp/parametro.txt'", &into},
      {"select chave from parametro into @v", &into},
      {"SELECT 1INTO X FROM DUAL", &into},
      {"SELECT * FROM PARAMETRO FOR UPDATE", &for_update},
      {"SELECT * FROM PARAMETRO for  update nowait", &for_update},
      {"SELECT * FROM PARAMETRO FOR/**/UPDATE", &for_update},
      {"SELECT * FROM PARAMETRO FOR\nUPDATE OF VALOR", &for_update},
      {"SELECT 'abc FROM DUAL", &unclosed},
      {"SELECT \"ABC FROM DUAL", &unclosed},
      {"SELECT 1 FROM DUAL /* never closed", &unclosed},
      {"SELECT q'[a';DELETE]' FROM DUAL", &alternative},
      {"SELECT NQ'{x}' FROM DUAL", &alternative},
  };
  for (const auto& [sql, text] : refused) {
    // The exact message is compared, so a text that breaks a different rule than expected also
    // fails.
    EXPECT_EQ(device_sql_refusal(sql), *text) << sql;
  }
}

// Texts that one database reads as a literal or a comment and the other as
// statement text: refused, since either may be the one that runs it.
TEST(DeviceSqlGuard, RefusesWhatEitherDatabaseWouldRun) {
  // Every case here is read as harmless by one dialect and as statement text by the other, so the
  // guard must refuse each one.
  const char* refused[] = {
      // MariaDB: 'a\'' is the literal a' and "; DELETE" is statement text.
      "SELECT 'a\\'' ; DELETE FROM PARAMETRO --'",
      // MariaDB: a backslash escapes the quote, the literal runs on.
      "SELECT 'a\\' ; DELETE FROM PARAMETRO",
      // MariaDB: "--" with no blank after it is no comment.
      "SELECT 1 FROM DUAL --x; DELETE FROM PARAMETRO",
      // MariaDB runs the inside of /*! */.
      "SELECT 1 /*! ; DELETE FROM PARAMETRO */ FROM DUAL",
      "SELECT 1 /*M!100000 INTO @v */ FROM DUAL",
      "/*!DELETE FROM PARAMETRO*/ SELECT 1 FROM DUAL",
      // Oracle: "#" hides nothing.
      "SELECT 1 # ;\n FROM DUAL",
      // Oracle: a back quote quotes nothing.
      "SELECT `a;b` FROM T",
  };
  for (const char* sql : refused) {
    // Only a refusal is required here, not which message gives it.
    EXPECT_NE(device_sql_refusal(sql), std::nullopt) << sql;
  }
}

TEST(SqlTokens, DialectsDisagreeOnWhatHidesText) {
  // Joins each token's text followed by a space; tokens come back upper-cased, and literals and
  // comments give no token.
  auto words = [](std::string_view sql, SqlDialect dialect) {
    std::string joined;
    for (const SqlToken& token : sql_tokens(sql, dialect).tokens) joined += token.text + " ";
    return joined;
  };
  // Oracle keeps "#" inside the word A#B, and a backslash escapes nothing, so 'x\' is one closed
  // literal and is dropped.
  EXPECT_EQ(words("select a#b, 'x\\' from t", SqlDialect::kOracle), "SELECT A#B , FROM T ");
  // MariaDB reads "#" as a comment to the end of the line, so nothing after A is left.
  EXPECT_EQ(words("select a#b, 'x\\' from t", SqlDialect::kMariaDb), "SELECT A ");
  // MariaDB reads \' as an escaped quote, so the literal runs to the final quote and hides "from
  // t".
  EXPECT_EQ(words("select 'x\\' from t'", SqlDialect::kMariaDb), "SELECT ");
  // Oracle closes the literal at the second quote, so the last quote opens a literal that is never
  // closed.
  EXPECT_EQ(sql_tokens("select 'x\\' from t'", SqlDialect::kOracle).problem, LexProblem::kUnclosed);
  // Oracle splits a number from the letters that follow it, giving 1 and A.
  EXPECT_EQ(words("select 1a", SqlDialect::kOracle), "SELECT 1 A ");
  // MariaDB keeps 1A as one word.
  EXPECT_EQ(words("select 1a", SqlDialect::kMariaDb), "SELECT 1A ");
  // MariaDB reads back quotes as a quoted name and "-- " with a blank as a comment, so only SELECT
  // is left.
  EXPECT_EQ(words("select `x y` -- c\n", SqlDialect::kMariaDb), "SELECT ");
  EXPECT_EQ(words("select 1 --c", SqlDialect::kOracle), "SELECT 1 ");
  // Without a blank after "--" MariaDB has no comment: two minus tokens and C.
  EXPECT_EQ(words("select 1 --c", SqlDialect::kMariaDb), "SELECT 1 - - C ");
}

}  // namespace
}  // namespace services::namedqueries
