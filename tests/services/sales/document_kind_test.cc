/*
 * Checks the lookup of document kinds by their one-letter code. Each of C, V, S and O must give
 * its display name, header table, key column, grid table and tax tags, and document_name must
 * return the same display name.
 */
#include <gtest/gtest.h>

#include "services/sales/document_kind.h"

namespace {

using services::sales::document_name;
using services::sales::DocumentKind;
using services::sales::find_document_kind;

TEST(DocumentKind, EachKindHasItsTableKeyGridAndTaxTags) {
  struct Expected {
    const char* code;
    const char* name;
    const char* table;
    const char* key;
    const char* grid;
    std::vector<std::string_view> taxes;
  };
  const Expected cases[] = {
      {"C", "Cotação", "COTACAO", "CD_COTACAO", "COTACAO", {"COTACAO-P", "COTACAO-S"}},
      {"V", "Venda Balcão", "VENDAS_BALCAO", "NR_VENDA", "VENDA_BALCAO", {"VENDAS BALCAO"}},
      {"S",
       "Ctrl. Serviço",
       "COTACAO_NEW",
       "CD_COTACAO",
       "COTACAO_NEW",
       {"COTACAO_NEW-P", "COTACAO_NEW-S"}},
      {"O", "Orçamento", "ORCAMENTO", "CD_ORCAMENTO", "ORCAMENTO", {"ORCAMENTO-P", "ORCAMENTO-S"}},
  };
  for (const Expected& expected : cases) {
    const DocumentKind* kind = find_document_kind(expected.code);
    ASSERT_NE(kind, nullptr) << expected.code;
    EXPECT_EQ(kind->name, expected.name);
    EXPECT_EQ(kind->table, expected.table);
    EXPECT_EQ(kind->key_column, expected.key);
    EXPECT_EQ(kind->grid_table, expected.grid);
    // The tags are compared as ordered vectors, so the order of each pair matters as well as its
    // contents.
    EXPECT_EQ(kind->tax_tags, expected.taxes);
    EXPECT_EQ(document_name(expected.code), expected.name);
  }
}

// Codes are compared exactly; anything else selects no table and is named
// "Orçamento" in texts.
TEST(DocumentKind, AnyOtherTextIsNoKind) {
  // The list covers empty text, lower case, a trailing space, a doubled letter, a whole table name
  // and a code with extra SQL appended.
  for (const char* code : {"", "c", "X", "CC", "C ", "COTACAO", "C; DROP TABLE COTACAO"}) {
    EXPECT_EQ(find_document_kind(code), nullptr) << code;
    EXPECT_EQ(document_name(code), "Orçamento") << code;
  }
}

}  // namespace
