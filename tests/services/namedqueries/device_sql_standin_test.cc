// The guard reads texts as the stand-in does: what it lets through runs as
// one query there, and the stand-in's lexer hides what the guard says it hides.

#include <gtest/gtest.h>

#include <chrono>

#include "db/connection.h"
#include "db/read_only_query.h"
#include "services/namedqueries/device_sql_guard.h"
#include "support/standin.h"

namespace services::namedqueries {
namespace {

class DeviceSqlStandinTest : public ::testing::Test {
 protected:
  std::vector<std::string> first_column(const std::string& sql) {
    std::vector<std::string> values;
    db::read_only_query(connection_, sql, std::chrono::seconds(30), [&](db::Cursor& cursor) {
      while (cursor.next()) values.push_back(cursor.text(0));
    });
    return values;
  }
  db::Connection connection_{test_support::standin_settings()};
};

TEST_F(DeviceSqlStandinTest, AcceptedStatementsRunAsOneQuery) {
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT 'a;b' AS T FROM DUAL", "a;b"},
      {"SELECT 'it''s' AS T FROM DUAL -- ; DELETE FROM PARAMETRO\n", "it's"},
      {"SELECT /* ; INTO */ 'x' AS T FROM DUAL", "x"},
      {"SELECT \"T\" FROM (SELECT 'INTO' AS \"T\" FROM DUAL) X", "INTO"},
      {"WITH X AS (SELECT 'w' AS T FROM DUAL) SELECT T FROM X", "w"},
  };
  for (const auto& [sql, value] : cases) {
    ASSERT_EQ(device_sql_refusal(sql), std::nullopt) << sql;
    EXPECT_EQ(first_column(sql), std::vector<std::string>{value}) << sql;
  }
}

// The stand-in runs without backslash escapes, as Oracle does; the guard
// also reads texts as a MariaDB with them would, so a server set up either
// way is covered.
TEST_F(DeviceSqlStandinTest, TheStandInReadsLiteralsAndExecutableCommentsAsTheGuardAssumes) {
  EXPECT_EQ(first_column("SELECT 'a\\' AS T FROM DUAL"), std::vector<std::string>{"a\\"});
  EXPECT_EQ(first_column("SELECT 'a' /*! || 'b' */ AS T FROM DUAL"), std::vector<std::string>{"ab"})
      << "the stand-in runs what /*! */ holds";
  EXPECT_NE(device_sql_refusal("SELECT 'a' /*! ; */ AS T FROM DUAL"), std::nullopt)
      << "so the guard reads it as statement text";
}

}  // namespace
}  // namespace services::namedqueries
