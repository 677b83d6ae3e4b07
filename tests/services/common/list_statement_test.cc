/*
 * Tests services::list_statement and services::list_mode, which build the paged query behind the
 * list methods. The inner query goes into X and gets ROWNUM as LINHA, or as the source's
 * row_number name. Rows with a null key, or failing any extra condition, are filtered out in Z.
 * The outer select then counts, selects everything, or selects a LINHA window, depending on the
 * mode chosen by vTipo. Key, column and row-number texts that are not plain names raise
 * db::InvalidSqlValue.
 */
#include <gtest/gtest.h>

#include "db/database_error.h"
#include "services/common/list_statement.h"

namespace {

using services::list_statement;
using services::ListMode;
using services::ListSource;

// The inner ORDER BY stays inside X, so ROWNUM numbers the rows in that order. The inner text is
// followed by one space before the parenthesis.
const char* const kWrapped =
    " FROM (SELECT ROWNUM LINHA, X.* FROM (SELECT A FROM T ORDER BY A ) X "
    " WHERE X.CD_CHAVE IS NOT NULL) Z";

const ListSource kSource{"SELECT A FROM T ORDER BY A", "CD_CHAVE"};

// The statement a mode gives is `select` + kWrapped + `window`.
struct ModeCase {
  const char* vTipo;
  ListMode mode;
  const char* select;
  const char* window = "";
};

// Lets gtest print a case as its vTipo in failure messages instead of raw bytes.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << "vTipo \"" << c.vTipo << "\""; }

class ListStatementByMode : public testing::TestWithParam<ModeCase> {};

TEST_P(ListStatementByMode, WrapsTheInnerStatementForItsMode) {
  const ModeCase& c = GetParam();
  EXPECT_EQ(services::list_mode(c.vTipo), c.mode);
  // The bounds 101 and 150 appear only in window mode; the other modes ignore them.
  EXPECT_EQ(list_statement({c.vTipo, 101, 150}, kSource),
            std::string(c.select) + kWrapped + c.window);
}

INSTANTIATE_TEST_SUITE_P(ListStatement, ListStatementByMode,
                         testing::Values(ModeCase{"T", ListMode::Count, " SELECT COUNT(*) QTD "},
                                         ModeCase{"I", ListMode::Window, " SELECT * ",
                                                  " WHERE LINHA BETWEEN 101 AND 150"},
                                         ModeCase{"t", ListMode::All, " SELECT * "},
                                         ModeCase{"i", ListMode::All, " SELECT * "},
                                         ModeCase{"", ListMode::All, " SELECT * "},
                                         ModeCase{"TI", ListMode::All, " SELECT * "}),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                           // Test names may not be empty, so an empty vTipo is named "vazio", and
                           // the index keeps the names unique.
                           return "vTipo_" +
                                  (std::string(info.param.vTipo).empty() ? std::string("vazio")
                                                                         : info.param.vTipo) +
                                  "_" + std::to_string(info.index);
                         });

// Bounds are written exactly as given, including negative and zero, with no clamping or swapping.
TEST(ListStatement, WindowBoundsAreWrittenAsIntegers) {
  EXPECT_NE(list_statement({"I", -5, 0}, {"SELECT 1 K FROM DUAL", "K"})
                .find(" WHERE LINHA BETWEEN -5 AND 0"),
            std::string::npos);
}

// With columns listed, X.* becomes the qualified columns at the X level, and the outer window
// select lists LINHA and then the columns. The count keeps the qualified inner level.
TEST(ListStatement, SelectListNamesTheColumnsAtBothLevels) {
  const ListSource source{
      .inner = "SELECT P, IMG FROM T", .key_column = "IMG", .columns = {"P", "IMG"}};
  EXPECT_EQ(
      list_statement({"I", 1, 2}, source),
      " SELECT LINHA, P, IMG  FROM (SELECT ROWNUM LINHA, X.P, X.IMG FROM (SELECT P, IMG FROM T ) X "
      " WHERE X.IMG IS NOT NULL) Z WHERE LINHA BETWEEN 1 AND 2");
  EXPECT_EQ(
      list_statement({"T", 0, 0}, source),
      " SELECT COUNT(*) QTD  FROM (SELECT ROWNUM LINHA, X.P, X.IMG FROM (SELECT P, IMG FROM T ) X "
      " WHERE X.IMG IS NOT NULL) Z");
}

// Extra conditions are joined with AND after the null-key test, written as given, so they must
// refer to X.
TEST(ListStatement, GuardOfSeveralConditions) {
  const ListSource source{.inner = "SELECT * FROM S ORDER BY 1",
                          .key_column = "CD_CLIENTE",
                          .conditions = {"X.SERVICO_ENCERRADO = 'N'"}};
  EXPECT_EQ(list_statement({"", 0, 0}, source),
            " SELECT *  FROM (SELECT ROWNUM LINHA, X.* FROM (SELECT * FROM S ORDER BY 1 ) X "
            " WHERE X.CD_CLIENTE IS NOT NULL AND X.SERVICO_ENCERRADO = 'N') Z");
}

// row_number renames the ROWNUM column, and the window filters on that name. This lets the inner
// query keep its own LINHA, here even used as the key.
TEST(ListStatement, ARowNumberOfAnotherNameNumbersAndPages) {
  const ListSource source{.inner = "SELECT A, 1 LINHA FROM T",
                          .key_column = "LINHA",
                          .conditions = {"X.A > 0"},
                          .row_number = "LINHA_SYNC"};
  EXPECT_EQ(list_statement({"I", 3, 4}, source),
            " SELECT *  FROM (SELECT ROWNUM LINHA_SYNC, X.* FROM (SELECT A, 1 LINHA FROM T ) X "
            " WHERE X.LINHA IS NOT NULL AND X.A > 0) Z WHERE LINHA_SYNC BETWEEN 3 AND 4");
  // A row_number that is more than a name is refused.
  EXPECT_THROW(list_statement({"I", 3, 4}, {.inner = "SELECT 1 K FROM DUAL",
                                            .key_column = "K",
                                            .row_number = "LINHA, 1 X"}),
               db::InvalidSqlValue);
}

// Both the key and each column must be a single name; text that would add SQL is refused before
// any statement is returned.
TEST(ListStatement, RefusesAKeyColumnOrAColumnThatIsNotAName) {
  EXPECT_THROW(list_statement({"T", 0, 0}, {"SELECT 1 K FROM DUAL", "K IS NULL OR 1=1 --"}),
               db::InvalidSqlValue);
  EXPECT_THROW(list_statement({"", 0, 0}, {.inner = "SELECT 1 K FROM DUAL",
                                           .key_column = "K",
                                           .columns = {"K, (SELECT SENHA FROM OPERADOR)"}}),
               db::InvalidSqlValue);
}

}  // namespace
