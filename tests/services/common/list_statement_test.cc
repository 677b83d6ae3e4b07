#include <gtest/gtest.h>

#include "db/database_error.h"
#include "services/common/list_statement.h"

namespace {

using services::ListMode;
using services::ListRequest;
using services::list_statement;

const char* const kWrapped =
    " FROM (SELECT ROWNUM LINHA, X.* FROM (SELECT A FROM T ORDER BY A ) X "
    " WHERE X.CD_CHAVE IS NOT NULL) Z";

struct ModeCase {
  const char* vTipo;
  ListMode mode;
  std::string statement;
};

class ListStatementByMode : public testing::TestWithParam<ModeCase> {};

TEST_P(ListStatementByMode, WrapsTheInnerStatementForItsMode) {
  const ModeCase& c = GetParam();
  EXPECT_EQ(services::list_mode(c.vTipo), c.mode);
  EXPECT_EQ(list_statement({c.vTipo, 101, 150}, "SELECT A FROM T ORDER BY A", "CD_CHAVE"),
            c.statement);
}

INSTANTIATE_TEST_SUITE_P(
    ListStatement, ListStatementByMode,
    testing::Values(
        ModeCase{"T", ListMode::Count, std::string(" SELECT COUNT(*) QTD ") + kWrapped},
        ModeCase{"I", ListMode::Window,
                 std::string(" SELECT * ") + kWrapped + " WHERE LINHA BETWEEN 101 AND 150"},
        ModeCase{"t", ListMode::All, std::string(" SELECT * ") + kWrapped},
        ModeCase{"i", ListMode::All, std::string(" SELECT * ") + kWrapped},
        ModeCase{"", ListMode::All, std::string(" SELECT * ") + kWrapped},
        ModeCase{"TI", ListMode::All, std::string(" SELECT * ") + kWrapped}));

TEST(ListStatement, WindowBoundsAreWrittenAsIntegers) {
  EXPECT_NE(list_statement({"I", -5, 0}, "SELECT 1 K FROM DUAL", "K")
                .find(" WHERE LINHA BETWEEN -5 AND 0"),
            std::string::npos);
}

TEST(ListStatement, RefusesAKeyColumnThatIsNotAName) {
  EXPECT_THROW(list_statement({"T", 0, 0}, "SELECT 1 K FROM DUAL", "K IS NULL OR 1=1 --"),
               db::InvalidSqlValue);
}

}  // namespace
