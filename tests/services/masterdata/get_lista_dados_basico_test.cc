// GetListaDadosBasico at chosen moments. "Today" is the database's SYSDATE;
// the stand-in's SYSDATE follows the session's SET timestamp, so each case
// fixes the moment on the call's own connection. The moments are those where
// date arithmetic done as a number would break (seconds below 40, the last
// minutes of an hour) and those where the day, month or year turns.

#include <gtest/gtest.h>

#include "db/connection.h"
#include "db/transaction.h"
#include "services/masterdata/masterdata_methods.h"
#include "support/fake_call_context.h"

namespace {

using services::masterdata::GetListaDadosBasico;

class ListaDadosBasico : public testing::Test {
 protected:
  // Sets the session's clock to `moment` ("YYYY-MM-DD HH:MI:SS", UTC as the
  // stand-in runs) and checks that SYSDATE follows it.
  void at(const std::string& moment) {
    db::Connection& connection = context_.connection();
    connection.execute("SET timestamp = UNIX_TIMESTAMP('" + moment + "')");
    ASSERT_EQ(connection.query("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD HH24:MI:SS') AGORA FROM DUAL")
                  .text(0, "AGORA"),
              moment)
        << "the stand-in's SYSDATE does not follow SET timestamp: restart it (scripts/standin "
           "stop, "
           "then start) so that it runs with sysdate-is-now";
  }
  std::pair<std::string, std::string> dates() {
    auto lista = GetListaDadosBasico(context_, "", "1");
    EXPECT_NE(lista, nullptr);
    if (!lista || lista->FListaDadosBasico.size() != 1) {
      ADD_FAILURE() << "one element expected";
      return {};
    }
    return {lista->FListaDadosBasico[0]->FData, lista->FListaDadosBasico[0]->FDataControle};
  }

  test_support::FakeCallContext context_;
};

// With QUANTIDADE_DIA_SINCRONISMO at 5: DATA is the day in the session's
// date format (DD/MM/RR), as Oracle's TO_CHAR of a date without a mask;
// DATA_CONTROLE five days later in DD/MM/RRRR.
TEST_F(ListaDadosBasico, TodayAndTheControlDateAtAnyMoment) {
  db::Transaction scratch(context_.connection());
  context_.connection().execute("DELETE FROM PARAMETRO WHERE CHAVE = 'QUANTIDADE_DIA_SINCRONISMO'");
  context_.connection().execute(
      "INSERT INTO PARAMETRO (CHAVE, DS_PARAMETRO, VALOR) VALUES ('QUANTIDADE_DIA_SINCRONISMO', "
      "'Dias', '5')");
  struct Case {
    const char* moment;
    const char* data;
    const char* controle;
  };
  const Case cases[] = {
      {"2022-12-28 10:15:07", "28/12/22", "02/01/2023"},  // the year turns within the five days
      {"2026-03-10 08:00:00", "10/03/26", "15/03/2026"},  // the first second of an hour
      {"2026-03-10 10:15:39", "10/03/26", "15/03/2026"},  // seconds below 40
      {"2026-06-30 13:58:45", "30/06/26", "05/07/2026"},  // last minutes of an hour, month's end
      {"2026-06-30 23:59:59", "30/06/26", "05/07/2026"},  // the day's last second
      {"2026-12-31 23:57:12", "31/12/26", "05/01/2027"},  // year's end
      {"2024-02-29 23:59:01", "29/02/24", "05/03/2024"},  // leap day
      {"2026-02-26 00:00:00", "26/02/26", "03/03/2026"},  // midnight, across a short month
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    at(c.moment);
    const auto [data, controle] = dates();
    EXPECT_EQ(data, c.data);
    EXPECT_EQ(controle, c.controle);
  }
  EXPECT_EQ(context_.lines().front(), "Obtendo dados básico");
}

TEST_F(ListaDadosBasico, WithoutTheParameterTheControlDateIsToday) {
  db::Transaction scratch(context_.connection());
  context_.connection().execute("DELETE FROM PARAMETRO WHERE CHAVE = 'QUANTIDADE_DIA_SINCRONISMO'");
  for (const char* moment : {"2026-12-31 23:59:30", "2026-01-01 00:00:10"}) {
    SCOPED_TRACE(moment);
    at(moment);
    const auto [data, controle] = dates();
    EXPECT_EQ(controle.substr(0, 6) + controle.substr(8), data);
  }
}

}  // namespace
