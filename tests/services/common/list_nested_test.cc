/*
 * Tests services::NestedLists, which loads the child rows of many parent rows for a NestedSource
 * and hands each parent's children to for_each by key. set_nested_lists_per_row chooses between
 * two forms. One runs a statement per parent, with the key written as a quoted literal by
 * nested_row_statement. The other runs one statement per window of keys, with IN placeholders from
 * nested_window_statement. The parameterized test checks that both forms give every parent the
 * same children, using the demo database behind FakeCallContext.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/common/list_nested.h"
#include "support/fake_call_context.h"

namespace {

using services::NestedLists;
using services::NestedSource;
using services::RowView;

// Contacts of the demo customers, as a nested statement.
NestedSource contatos() {
  // The inner statement, then the two key columns, then the order, which is appended as ORDER BY
  // after the key condition.
  return {"SELECT NREG, CD_CLIENTE, NO_CONTATO FROM CONTATO WHERE 1 = 1", "CD_CLIENTE",
          "CD_CLIENTE", "NREG DESC"};
}

// Parents: every customer, some twice, one without a key.
db::ResultSet parents(test_support::FakeCallContext& context) {
  // Every customer once, those below 1010 a second time, and one null key, so the window form must
  // skip repeated and null keys.
  return context.connection().query(
      "SELECT CD_CLIENTE FROM CLIENTE UNION ALL SELECT CD_CLIENTE FROM CLIENTE WHERE CD_CLIENTE < "
      "1010 UNION ALL SELECT NULL FROM DUAL");
}

// Each parent's children as "parent: nreg nome, ...", one text per parent.
std::vector<std::string> children(NestedLists& nested, const db::ResultSet& rows) {
  std::vector<std::string> texts;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const std::string& key = rows.text(index, "CD_CLIENTE");
    std::string text = key + ":";
    nested.for_each(0, key, [&](const RowView& row) {
      text += " " + row.text("NREG") + " " + row.text("NO_CONTATO") + ",";
    });
    texts.push_back(text);
  }
  return texts;
}

class NestedListsChunks : public testing::TestWithParam<std::size_t> {};

TEST_P(NestedListsChunks, GiveEachParentWhatItsOwnStatementGives) {
  test_support::FakeCallContext context;
  const db::ResultSet rows = parents(context);
  ASSERT_GT(rows.size(), 100u);

  // The per-row form runs first, and its output is the reference the window form must match.
  services::set_nested_lists_per_row(true);
  NestedLists per_row(context, {contatos()});
  per_row.load(rows);
  const std::vector<std::string> expected = children(per_row, rows);

  services::set_nested_lists_per_row(false);
  NestedLists per_window(context, {contatos()}, GetParam());
  context.fault_switch().fail_at(0);
  per_window.load(rows);
  const std::size_t keys = rows.size() - 10;  // distinct and not null
  // The expected statement count is a ceiling division. For example, 100 keys at 7 per statement
  // give (100 + 6) / 7 = 15 statements, the last holding two keys.
  EXPECT_EQ(context.fault_switch().count(), (keys + GetParam() - 1) / GetParam());
  EXPECT_EQ(children(per_window, rows), expected);
  // Guards against a pass in which both forms agree only because no parent had any child.
  EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const std::string& text) {
    return text.back() == ',';
  })) << "some demo customers have contacts";
}

// One key per statement, a small window that leaves a partial last window, and a large one.
INSTANTIATE_TEST_SUITE_P(KeysPerStatement, NestedListsChunks, testing::Values(1u, 7u, 500u));

TEST(NestedLists, StatementsOfBothForms) {
  const NestedSource source = contatos();
  // The key's apostrophe is doubled inside the quotes, and the condition is added with AND to the
  // inner WHERE.
  EXPECT_EQ(services::nested_row_statement(source, "10'01"),
            "SELECT NREG, CD_CLIENTE, NO_CONTATO FROM CONTATO WHERE 1 = 1 AND CD_CLIENTE = "
            "'10''01' ORDER BY NREG DESC");
  // The window form writes one placeholder per key, separated by ", ".
  EXPECT_EQ(services::nested_window_statement(source, 3),
            "SELECT NREG, CD_CLIENTE, NO_CONTATO FROM CONTATO WHERE 1 = 1 AND CD_CLIENTE IN (?, ?, "
            "?) ORDER BY NREG DESC");
}

}  // namespace
