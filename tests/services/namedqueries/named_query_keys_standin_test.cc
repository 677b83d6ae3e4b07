// Every key of RetornaSelect on the stand-in: the reply's dataset decodes
// with our own reader, and its columns and first rows are what the same
// statement returns when run directly.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "dataset_reader.h"
#include "db/connection.h"
#include "db/cursor.h"
#include "services/common/checa_parametro.h"
#include "services/namedqueries/named_query_catalog.h"
#include "services/namedqueries/retorna_select.h"
#include "support/fake_call_context.h"

namespace services::namedqueries {
namespace {

using dataset_test::ReadValue;

// A number in one form: a point, no trailing zeros after it.
std::string plain_number(std::string text) {
  // A comma decimal separator becomes a point, so "12,50" reads as "12.50".
  for (char& c : text) c = c == ',' ? '.' : c;
  if (text.find('.') != std::string::npos) {
    // Trailing zeros go only when there is a point: "12.500" gives "12.5", "3.000" gives "3." and
    // then "3", and "100" stays as it is.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  // "-0.0" ends as "-0" after the strip, and is folded to "0" so both signs of zero compare equal.
  return text == "-0" ? "0" : text;
}

std::string two_digits(int value) {
  char text[8];
  // Zero-pads to two digits, so 5 gives "05".
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// A value of the direct run in the reader's form.
ReadValue direct_value(const db::Cursor& cursor, std::size_t column) {
  // A null on the direct run becomes nullopt, the same value a null has in the dataset.
  if (cursor.is_null(column)) return std::nullopt;
  switch (cursor.columns()[column].type) {
    case db::SqlType::Bit:
    case db::SqlType::TinyInt:
    case db::SqlType::SmallInt:
    case db::SqlType::Integer:
    // Every integer type is compared as its decimal text.
    case db::SqlType::BigInt: return std::to_string(cursor.integer(column));
    case db::SqlType::Decimal: return plain_number(cursor.text(column));
    case db::SqlType::Float: {
      char text[64];
      // to_chars writes the shortest text that reads back as the same double.
      auto end = std::to_chars(text, text + sizeof text, cursor.real(column)).ptr;
      return std::string(text, end);
    }
    case db::SqlType::Date:
    case db::SqlType::Time:
    case db::SqlType::Timestamp: {
      // Dates and times become "YYYY-MM-DD hh:mm:ss", 19 characters with no fraction of a second.
      const db::Timestamp& t = cursor.moment(column);
      return std::to_string(t.year) + "-" + two_digits(t.month) + "-" + two_digits(t.day) + " " +
             two_digits(t.hour) + ":" + two_digits(t.minute) + ":" + two_digits(t.second);
    }
    // Any other type is compared as the cursor's text.
    default: return cursor.text(column);
  }
}

// A value of the dataset in the same form (numbers plain, times to the second).
ReadValue comparable(const ReadValue& value, db::SqlType type) {
  if (!value) return value;
  // Dataset decimals go through the same normalising as the direct run, so "12.50" and "12.5"
  // match.
  if (type == db::SqlType::Decimal) return plain_number(*value);
  // Cutting to 19 characters drops any fraction of a second, so "2024-01-02 03:04:05.120" compares
  // as "2024-01-02 03:04:05".
  if (type == db::SqlType::Timestamp || type == db::SqlType::Date) return value->substr(0, 19);
  return value;
}

struct KeyCase {
  NamedQueryRequest request;
  // A lower bound, so a key whose statement finds nothing fails instead of passing on two empty
  // tables.
  std::size_t least_rows;  // the demo rows the key must find
};

class NamedQueryKeysTest : public ::testing::Test {
 protected:
  std::string today() {
    // Today's date as DD/MM/YYYY, for the keys that take a date argument.
    db::ResultSet rows =
        context_.connection().query("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') D FROM DUAL");
    return rows.row(0).text(0);
  }

  std::string reply_text(const NamedQueryRequest& request) {
    // Calls retorna_select with default options and joins the reply's text blocks into one string
    // for the reader.
    remote::JsonText json = retorna_select(context_, request, NamedQueryOptions{});
    std::string text;
    for (std::string_view block : json.text.blocks) text += block;
    return text;
  }

  std::string statement_of(const NamedQueryRequest& request) {
    // The statement is built with the connection's dialect, and Checa_Parametro answers parameter
    // lookups, from the request after with_null_rule.
    const StatementContext statement_context{
        context_.connection().dialect(),
        [this](const std::string& key) { return Checa_Parametro(context_, key, false); }};
    return retorna_select_statement(with_null_rule(request), statement_context);
  }

  test_support::FakeCallContext context_;
};

TEST_F(NamedQueryKeysTest, EachKeyDecodesToWhatItsStatementReturns) {
  const std::string hoje = today();
  // One case per catalog key, in catalog order; vTipo is the key's name.
  const std::vector<KeyCase> cases = {
      {{"AGENDA_RESIDUO", "NULL", "NULL", "NULL", "NULL", "NULL"}, 2},
      {{"AGENDA_RECICLADO", "", "", "", "", ""}, 1},
      {{"HISTORICO_PEDIDO_CLIENTE", "", "19", "19001", "", ""}, 9},
      {{"HISTORICO_PEDIDO_OPERADOR", "", "19", hoje, "NULL", ""}, 9},
      {{"HISTORICO_PEDIDO_OPERADOR_ITENS", "", "", "Venda balcão", "19201", "0"}, 2},
      {{"HISTORICO_PEDIDO_OPERADOR_ITENS_DEVOLVIDO", "", "", "Orçamento", "19301", "1"}, 1},
      {{"HISTORICO_PEDIDO_OPERADOR_ITENS_RESTANTE", "", "", "Orçamento", "19301", "1"}, 2},
      {{"IMPOSTO_PEDIDO_COTACAO", "", "", "501", "", ""}, 1},
      {{"INVENTARIO", "", "", "", "", ""}, 1},
      {{"ITENS_INVENTARIO", " AND I.NR_INVENTARIO = 19601", "", "", "", ""}, 2},
      {{"DASHBOARD_META_OPERADOR_TOTAL", "", "19", hoje, "", ""}, 1},
      {{"DASHBOARD_META_OPERADOR_CATEGORIA", "", "19", hoje, "", ""}, 2},
      {{"DASHBOARD_META_OPERADOR_ACOMPANHAMENTO", "", "19", "", "", ""}, 2},
      {{"PESQUISA_CAMPO_DINAMICO_VENDA", " ORDER BY CD_PRODUTO", "",
        "SELECT CD_PRODUTO, NO_PRODUTO, VL_VENDA FROM PRODUTO WHERE CD_PRODUTO BETWEEN 19101 AND "
        "19107",
        "", ""},
       7},
      {{"CONSUMO_COMANDA", "", "", "5", "", ""}, 2},
      {{"CONSUMO_COMANDA_TOTAL", "", "", "5", "", ""}, 1},
      {{"PARAMETRO_VL_COUVERT", "", "", "", "", ""}, 1},
      {{"APROPRIACAO_SERVICO_ONLINE", "", "19", "19851", "", ""}, 1},
      {{"APROPRIACAO_SERVICO_ONLINE_EQUIPAMENTO", "", "", "19001", "19851", ""}, 1},
  };
  // Equal counts mean a key added to the catalog without a case here fails the test.
  ASSERT_EQ(cases.size(), named_query_keys().size());
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const KeyCase& c = cases[k];
    SCOPED_TRACE(c.request.vTipo);
    // Position k of the cases must name the catalog's k-th key, so a missing or moved case is
    // reported.
    EXPECT_EQ(c.request.vTipo, named_query_keys()[k].name) << "the keys in their order";
    dataset_test::ReadContainer container;
    // The whole reply must decode with the reader; an exception fails this key only.
    ASSERT_NO_THROW(container = dataset_test::read_container(reply_text(c.request)));
    EXPECT_EQ(container.dataset_name, "QSQL");
    const dataset_test::ReadTable& table = container.storage.table;
    EXPECT_GE(table.rows.size(), c.least_rows);

    db::Cursor cursor = context_.connection().open_cursor(statement_of(c.request));
    // Column count and names must match the direct run one by one, in the same order.
    ASSERT_EQ(table.columns.size(), cursor.columns().size());
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      EXPECT_EQ(table.columns[i].name, cursor.columns()[i].name);
    }
    // Both runs in one form and one order: several keys leave the order of
    // their UNION to the database.
    std::vector<std::vector<ReadValue>> direct, replied;
    while (cursor.next()) {
      direct.emplace_back();
      for (std::size_t i = 0; i < cursor.columns().size(); ++i)
        direct.back().push_back(direct_value(cursor, i));
    }
    for (const auto& row : table.rows) {
      replied.emplace_back();
      for (std::size_t i = 0; i < row.size(); ++i) {
        // Dataset values are normalised using the direct cursor's column types, since both runs
        // share the same columns.
        replied.back().push_back(comparable(row[i], cursor.columns()[i].type));
      }
    }
    // Sorting both sides makes the comparison blind to row order.
    std::sort(direct.begin(), direct.end());
    std::sort(replied.begin(), replied.end());
    // Equal row counts, checked before the rows, so the loop below cannot read past either vector.
    ASSERT_EQ(replied.size(), direct.size());
    for (std::size_t row = 0; row < direct.size(); ++row)
      EXPECT_EQ(replied[row], direct[row]) << "row " << row;
  }
}

}  // namespace
}  // namespace services::namedqueries
