#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "services/common/list_nested.h"
#include "services/masterdata/masterdata_methods.h"
#include "support/fake_call_context.h"
#include "transfer/envelope_writer.h"

namespace {

// Every list with nested arrays, over the demo data, read with its nested
// statements once per window and once per row: the reply, the log lines and
// their order must not tell the two apart.

using ListCall = std::function<boost::json::value(remote::CallContext&)>;

struct NestedListCase {
  const char* name;
  ListCall call;
  // Statements the per-window form may send: list, nested ones, parameters.
  std::size_t window_statements;
};

void PrintTo(const NestedListCase& c, std::ostream* out) { *out << c.name; }

ListCall clientes(const char* operador, const char* tipo, int inicio, int fim) {
  return [=](remote::CallContext& context) {
    return transfer::to_json(
        services::masterdata::GetListaCliente(context, "01/01/2024", operador, tipo, inicio, fim)
            .get());
  };
}

struct Outcome {
  std::string reply;
  std::vector<std::string> lines;
  std::size_t statements;
};

Outcome run(const NestedListCase& c, bool per_row) {
  test_support::FakeCallContext context;
  services::set_nested_lists_per_row(per_row);
  context.connection();  // connected before counting
  context.fault_switch().fail_at(0);
  std::string reply = boost::json::serialize(c.call(context));
  services::set_nested_lists_per_row(false);
  return {reply, context.lines(), context.fault_switch().count()};
}

class NestedListForms : public testing::TestWithParam<NestedListCase> {};

TEST_P(NestedListForms, PerWindowGivesWhatPerRowGives) {
  const Outcome per_row = run(GetParam(), true);
  const Outcome per_window = run(GetParam(), false);

  EXPECT_EQ(per_window.reply, per_row.reply);
  EXPECT_EQ(per_window.lines, per_row.lines);
  EXPECT_LE(per_window.statements, GetParam().window_statements);
}

// Operator 1: 120 customers, 1001-1119 with addresses and contacts, and the
// final consumer 9999; operator 2: three customers and 9999.
INSTANTIATE_TEST_SUITE_P(
    Clientes, NestedListForms,
    testing::Values(NestedListCase{"first_window", clientes("1", "I", 1, 50), 4},
                    NestedListCase{"rest_of_the_list", clientes("1", "I", 51, 120), 4},
                    NestedListCase{"window_past_the_end", clientes("1", "I", 101, 150), 4},
                    NestedListCase{"whole_list", clientes("1", "A", 0, 0), 4},
                    NestedListCase{"other_operator", clientes("2", "I", 1, 50), 4},
                    NestedListCase{"empty_window", clientes("1", "I", 500, 550), 2},
                    NestedListCase{"count", clientes("1", "T", 0, 0), 2}),
    [](const testing::TestParamInfo<NestedListCase>& info) { return info.param.name; });

TEST(NestedListForms, PerRowSendsOneStatementPerRowAndArray) {
  const Outcome per_row = run({"first_window", clientes("1", "I", 1, 50), 0}, true);
  EXPECT_EQ(per_row.statements, 2u + 2u * 50u);
}

}  // namespace
