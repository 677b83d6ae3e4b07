/*
 * Checks that SentDocuments keeps one entry per kind, code and sequence in the order first
 * remembered, and that clear empties it so the same key can be remembered again.
 */
#include "services/sales/sent_documents.h"

#include <gtest/gtest.h>

namespace {

using services::sales::SentDocuments;

// Joins each document's four fields with slashes, so order and duplicates are checked in a single
// comparison.
std::vector<std::string> keys(const SentDocuments& sent) {
  std::vector<std::string> found;
  for (const SentDocuments::Document& d : sent.documents()) {
    found.push_back(d.tipo + "/" + d.codigo + "/" + d.sequencia + "/" + d.cd_cliente);
  }
  return found;
}

TEST(SentDocuments, KeepsEachKindCodeAndSequenceOnceInTheOrderSent) {
  SentDocuments sent;
  sent.remember({"Venda balcão", "7", "0", "1001"});
  sent.remember({"Orçamento", "8", "1", "1002"});
  sent.remember({"Venda balcão", "7", "0", "1001"});  // a second invoiced delivery of the sale
  sent.remember({"Orçamento", "8", "2", "1002"});     // the budget's second sequence
  sent.remember({"Cotação", "7", "0", "1003"});       // another kind with the same code

  // The repeated counter sale is dropped, while a new sequence or another kind with the same code
  // each stay as separate entries.
  EXPECT_EQ(keys(sent), (std::vector<std::string>{"Venda balcão/7/0/1001", "Orçamento/8/1/1002",
                                                  "Orçamento/8/2/1002", "Cotação/7/0/1003"}));
}

TEST(SentDocuments, ClearForgetsEverything) {
  SentDocuments sent;
  sent.remember({"Orçamento", "8", "1", "1002"});
  sent.clear();
  EXPECT_TRUE(sent.documents().empty());
  sent.remember({"Orçamento", "8", "1", "1002"});
  EXPECT_EQ(sent.documents().size(), 1u);
}

}  // namespace
