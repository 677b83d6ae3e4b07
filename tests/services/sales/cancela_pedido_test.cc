// CancelaPedido against the stand-in's P_CANCELA_PEDIDO, on documents of its
// own (range 12951-12959: 12951-12954, one per kind), removed afterwards.

#include <gtest/gtest.h>

#include "order_fixture.h"
#include "services/sales/sales_methods.h"
#include "support/fake_call_context.h"
#include "support/seeded_rows.h"

namespace {

using services::sales::CancelaPedido;

// One document per kind: the kind code passed to CancelaPedido, its header table and key column,
// and the code of the row seeded for it.
struct KindDocument {
  const char* kind;
  const char* table;
  const char* key;
  const char* code;
};

// Codes 12951 to 12954 lie inside the 12951-12959 range that cleanup deletes, so every seeded
// header is removed afterwards.
constexpr KindDocument kDocuments[] = {
    {"C", "COTACAO", "CD_COTACAO", "12951"},
    {"V", "VENDAS_BALCAO", "NR_VENDA", "12952"},
    {"S", "COTACAO_NEW", "CD_COTACAO", "12953"},
    {"O", "ORCAMENTO", "CD_ORCAMENTO", "12954"},
};

// One INSERT per kind, with customer 12001 and AO_CANCELADO 'N', so each document starts out not
// cancelled.
std::vector<std::string> seed_documents() {
  std::vector<std::string> seed;
  for (const KindDocument& document : kDocuments) {
    seed.push_back(std::string("INSERT INTO ") + document.table + " (" + document.key +
                   ", CD_CLIENTE, AO_CANCELADO) VALUES (" + document.code + ", 12001, 'N')");
  }
  return seed;
}

// Cancellation records in the range are deleted first, then each header table's range. Code 12959,
// used below as a missing document, is inside that range too.
std::vector<std::string> clean_documents() {
  std::vector<std::string> clean = {
      "DELETE FROM PEDIDO_CANCELADO WHERE CODIGO BETWEEN 12951 AND 12959"};
  for (const KindDocument& document : kDocuments) {
    clean.push_back(std::string("DELETE FROM ") + document.table + " WHERE " + document.key +
                    " BETWEEN 12951 AND 12959");
  }
  return clean;
}

class CancelaPedidoTest : public testing::Test {
 protected:
  // Reads the cancellation flag of the seeded row for a kind, binding the code as a parameter.
  std::string cancelled(const KindDocument& document) {
    return rows_.value(std::string("SELECT AO_CANCELADO FROM ") + document.table + " WHERE " +
                           document.key + " = ?",
                       {document.code});
  }

  // This member is declared first, so the rows are seeded before the context and connection
  // members are built, and it is destroyed last.
  test_support::SeededRows documents_{seed_documents(), clean_documents()};
  test_support::FakeCallContext context_;
  sales_test::OrderRows rows_;
};

// Every kind is cancelled and the ERP records each argument where it belongs:
// the observation (position 4) before the operator (position 5).
TEST_F(CancelaPedidoTest, CancelsEachKindAndRecordsWhoAndWhy) {
  for (const KindDocument& document : kDocuments) {
    SCOPED_TRACE(document.kind);
    // The log is cleared for each kind, so the check below sees only this call's line.
    context_.clear_lines();
    EXPECT_TRUE(CancelaPedido(context_, document.kind, document.code, "2", "CANC", "1201",
                              "cliente desistiu"));
    EXPECT_EQ(context_.lines(),
              std::vector<std::string>{std::string("Cancelando pedido: Tipo: ") + document.kind +
                                       " - Código: " + document.code});
    EXPECT_EQ(cancelled(document), "S");
    // The record is read back joined by '|'. The arguments 2, CANC, the observation and 1201 must
    // land in SEQUENCIA, STATUS, OBSERVACAO and CD_OPERADOR.
    EXPECT_EQ(rows_.value("SELECT TIPO_PEDIDO || '|' || SEQUENCIA || '|' || STATUS || '|' || "
                          "OBSERVACAO || '|' || "
                          "CD_OPERADOR FROM PEDIDO_CANCELADO WHERE CODIGO = ?",
                          {document.code}),
              std::string(document.kind) + "|2|CANC|cliente desistiu|1201");
  }
}

TEST_F(CancelaPedidoTest, AlreadyCancelledDocumentIsRefusedWithTheErpsText) {
  const KindDocument& quotation = kDocuments[0];
  ASSERT_TRUE(CancelaPedido(context_, "C", quotation.code, "1", "CANC", "1201", "primeira vez"));
  context_.clear_lines();
  // The second call returns false and logs the ERP's refusal. The count below shows no second
  // record was written.
  EXPECT_FALSE(CancelaPedido(context_, "C", quotation.code, "1", "CANC", "1201", "segunda vez"));
  EXPECT_EQ(context_.lines(),
            std::vector<std::string>{"Erro: CancelaPedido - Documento já cancelado: 12951"});
  EXPECT_EQ(rows_.count("PEDIDO_CANCELADO WHERE CODIGO = 12951"), 1);
}

TEST_F(CancelaPedidoTest, MissingDocumentOrKindIsRefused) {
  // Each case gives a kind, a code and the exact expected log line. 12959 is not seeded, kind O
  // has no row 12951 because that code is the quotation's, and X is no kind.
  const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
      {{"C", "12959"}, "Erro: CancelaPedido - Documento não encontrado: 12959"},
      {{"O", "12951"}, "Erro: CancelaPedido - Documento não encontrado: 12951"},
      {{"X", "12951"}, "Erro: CancelaPedido - Tipo de documento inválido: X"},
  };
  for (const auto& [arguments, line] : cases) {
    context_.clear_lines();
    EXPECT_FALSE(
        CancelaPedido(context_, arguments.first, arguments.second, "1", "CANC", "1201", ""));
    EXPECT_EQ(context_.lines(), std::vector<std::string>{line});
  }
  // None of the refused calls changed the quotation's flag.
  EXPECT_EQ(cancelled(kDocuments[0]), "N");
}

// A code that is no number never reaches the ERP; the call answers False
// with the reason, as for a database error.
TEST_F(CancelaPedidoTest, ArgumentTheDatabaseCannotTakeIsFalseNotAnErrorReply) {
  // A code that is not a number yields false and exactly one line. Only the line's error prefix is
  // fixed; the reason that follows is not checked.
  EXPECT_FALSE(CancelaPedido(context_, "C", "12x", "1", "CANC", "1201", ""));
  ASSERT_EQ(context_.lines().size(), 1u);
  EXPECT_EQ(context_.lines()[0].rfind("Erro: CancelaPedido - ", 0), 0u) << context_.lines()[0];
  EXPECT_EQ(cancelled(kDocuments[0]), "N");
}

}  // namespace
