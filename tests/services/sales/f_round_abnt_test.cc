// The stand-in's PCK_UTILITARIOS.F_ROUND_ABNT, which the quotation totals
// rely on: ABNT NBR 5891 rounding.

#include <gtest/gtest.h>

#include "db/connection.h"
#include "support/standin.h"

namespace {

struct RoundingCase {
  const char* value;
  const char* places;
  const char* rounded;  // in the database layer's text form; "" for NULL
};

TEST(FRoundAbnt, RoundsByTheBrazilianStandard) {
  const RoundingCase cases[] = {
      {"2.664", "2", "2,66"},    // first discarded digit below 5: kept as is
      {"2.666", "2", "2,67"},    // above 5: up
      {"2.6651", "2", "2,67"},   // 5 followed by a non-zero digit: up
      {"2.665", "2", "2,66"},    // 5 alone after an even digit: stays even
      {"2.675", "2", "2,68"},    // 5 alone after an odd digit: up to even
      {"2.67500", "2", "2,68"},  // trailing zeros change nothing
      {"0.125", "2", "0,12"},   {"-2.675", "2", "-2,68"},  // away from zero, by the same rules
      {"-2.665", "2", "-2,66"}, {"-2.6651", "2", "-2,67"}, {"1234.5", "0", "1234"},
      {"1235.5", "0", "1236"},  {"10", "2", "10"},         {"0", "2", "0"},
  };
  db::Connection connection(test_support::standin_settings());
  for (const RoundingCase& c : cases) {
    const db::ResultSet result = connection.query(
        "SELECT PCK_UTILITARIOS.F_ROUND_ABNT(?, ?, 'S') VALOR FROM DUAL", {c.value, c.places});
    EXPECT_EQ(result.text(0, "VALOR"), c.rounded) << c.value << " to " << c.places;
  }
  const db::ResultSet null_value =
      connection.query("SELECT PCK_UTILITARIOS.F_ROUND_ABNT(NULL, 2, 'S') VALOR FROM DUAL");
  EXPECT_TRUE(null_value.row(0).is_null(0));
}

}  // namespace
