/*
 * PositionalStatement rewrites each :NAME mark into ?. marks() lists the uppercased names in order
 * of appearance, repeats included, and names() lists each distinct name once. Text inside single
 * or double quotes and inside comments is left alone, as are ":=" and numeric marks such as ":1";
 * $ and # count as name characters. params() turns a map from names to values into one Value per
 * mark, matching names regardless of case and giving NULL for names not in the map. Mixing ? with
 * named marks, or leaving a quote or comment open, throws InvalidSqlValue.
 */
#include "db/named_parameters.h"

#include <gtest/gtest.h>

#include "db/database_error.h"

namespace {

struct ScanCase {
  const char* stored;
  const char* positional;
  std::vector<std::string> marks;
};

TEST(PositionalStatement, NamesBecomeMarksAndEverythingElseStays) {
  const ScanCase cases[] = {
      {"SELECT :COD FROM DUAL", "SELECT ? FROM DUAL", {"COD"}},
      {"SELECT TO_CHAR(SYSDATE, 'HH24:MI:SS') || :cod FROM DUAL",
       "SELECT TO_CHAR(SYSDATE, 'HH24:MI:SS') || ? FROM DUAL",
       {"COD"}},
      {"SELECT 'it''s :NAO' || :A || :b || :A FROM DUAL",
       "SELECT 'it''s :NAO' || ? || ? || ? FROM DUAL",
       {"A", "B", "A"}},
      {"SELECT \"X:Y\" FROM T WHERE K = :K1", "SELECT \"X:Y\" FROM T WHERE K = ?", {"K1"}},
      {"SELECT 1 -- :NAO\n FROM DUAL WHERE :SIM = 1",
       "SELECT 1 -- :NAO\n FROM DUAL WHERE ? = 1",
       {"SIM"}},
      {"SELECT /* :NAO */ :V_QTD$#", "SELECT /* :NAO */ ?", {"V_QTD$#"}},
      {"BEGIN X := :Y; END;", "BEGIN X := ?; END;", {"Y"}},
      {"SELECT 'a:b', ':c' FROM DUAL", "SELECT 'a:b', ':c' FROM DUAL", {}},
      {"SELECT :1 FROM DUAL", "SELECT :1 FROM DUAL", {}},
      {"REPLACE(:STRING,:OLD,:NEW)", "REPLACE(?,?,?)", {"STRING", "OLD", "NEW"}},
  };
  for (const auto& c : cases) {
    db::PositionalStatement statement(c.stored);
    EXPECT_EQ(statement.sql(), c.positional) << c.stored;
    EXPECT_EQ(statement.marks(), c.marks) << c.stored;
  }
}

TEST(PositionalStatement, RefusesMixedMarksAndOpenQuotes) {
  for (const char* stored :
       {"SELECT ? , :A FROM DUAL", "SELECT 'aberto FROM DUAL", "SELECT \"X", "SELECT /* sem fim"}) {
    // Braces are needed because a parenthesised temporary here would read as a variable
    // declaration.
    EXPECT_THROW(db::PositionalStatement{stored}, db::InvalidSqlValue) << stored;
  }
}

TEST(PositionalStatement, EachMarkGetsTheValueOfItsNameAndMissingNamesAreNull) {
  db::PositionalStatement statement("SELECT :COD || :OUTRO || :cod FROM DUAL");
  EXPECT_EQ(statement.names(), (std::vector<std::string>{"COD", "OUTRO"}));
  // The key "Cod" matches both COD and cod, so marks 0 and 2 get 7, and OUTRO, which is not in the
  // map, gets NULL.
  db::Params params = statement.params({{"Cod", db::Value::integer(7)}});
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params[0], db::Value::integer(7));
  EXPECT_TRUE(params[1].is_null());
  EXPECT_EQ(params[2], db::Value::integer(7));
}

}  // namespace
