// Every database operation of an order upload made to fail in turn, through
// the connection's fault switch: whichever fails, the upload answers False
// with code 0, logs "Erro: " and the closing dashes, and leaves nothing
// behind.

#include <gtest/gtest.h>

#include <algorithm>

#include "order_fixture.h"
#include "services/sales/sales_methods.h"
#include "support/failure_points.h"
#include "support/fake_call_context.h"

namespace {

using sales_test::item;
using sales_test::list_of;
using sales_test::order;
using sales_test::standard_order;

struct Outcome {
  bool result = false;
  std::int64_t code = -1;
};

// A call that takes every path of the upload: a new quotation (company,
// header, items, a service, grid, taxes, totals, due dates) and an existing
// one that becomes an order and is closed (status, notice, items deleted and
// written again, closing).
transfer::TListaPedido every_path(std::int64_t existing) {
  std::vector<std::unique_ptr<transfer::TPedido>> pedidos;
  pedidos.push_back(standard_order("C"));
  auto again = order("C");
  again->FCodigo_Gestao = std::to_string(existing);
  again->FStatus = "E";
  again->FEncerrarPedido = "S";
  again->FItensPedido.push_back(item("12105", "2", "390"));
  pedidos.push_back(std::move(again));
  return list_of(std::move(pedidos));
}

TEST(SincronizarPedidoFailures, EveryOperationFailingInTurnLeavesNothingAndAnswersFalse) {
  sales_test::OrderRows rows;
  std::int64_t existing = 0;
  std::map<std::string, std::int64_t> counts;
  std::vector<std::string> existing_state;
  const std::string state_query =
      "SELECT CD_STATUS, AOENCERRAMENTO, VL_TOTAL_LIQUIDO, (SELECT COUNT(*) FROM PECAS_COTACAO P "
      "WHERE "
      "P.CD_COTACAO = C.CD_COTACAO) FROM COTACAO C WHERE CD_COTACAO = ?";

  test_support::for_each_failure_point<Outcome>(
      [] { return std::make_unique<test_support::FakeCallContext>(); },
      [&](test_support::FakeCallContext& context) {
        Outcome outcome;
        const transfer::TListaPedido lista = every_path(existing);
        outcome.result =
            services::sales::SincronizarPedido(context, transfer::to_json(&lista), outcome.code);
        return outcome;
      },
      [](const Outcome& outcome) { return outcome.result; },
      [&] {
        // A fresh quotation to send again, committed before the upload runs.
        test_support::FakeCallContext setup;
        const transfer::TListaPedido lista = list_of(standard_order("C"));
        ASSERT_TRUE(services::sales::SincronizarPedido(setup, transfer::to_json(&lista), existing));
        counts = rows.all_counts();
        existing_state = rows.lines(state_query, {std::to_string(existing)});
      },
      [&](const test_support::FailurePoint&, const Outcome& outcome,
          test_support::FakeCallContext& context) {
        EXPECT_FALSE(outcome.result);
        EXPECT_EQ(outcome.code, 0);
        const std::vector<std::string>& lines = context.lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
          return line.rfind("Erro: ", 0) == 0;
        }));
        EXPECT_EQ(lines.back(), "----------------------------");
        EXPECT_EQ(rows.all_counts(), counts);
        EXPECT_EQ(rows.lines(state_query, {std::to_string(existing)}), existing_state);
      });
}

}  // namespace
