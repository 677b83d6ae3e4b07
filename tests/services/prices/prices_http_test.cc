// Prices, stock and commercial terms as devices download them: over HTTP,
// through the published methods, against the stand-in. The rows are the
// tests' own (keys 9911xx; operators 9911 to 9914), dated from the
// database's current day when the test starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "method_server.h"
#include "services/prices/prices_methods.h"
#include "support/seeded_rows.h"

namespace {

using boost::json::value;

// 9911 plain operator, 9912 supervisor of level 2, 9913 supervisor by a
// NULL flag and without a level, 9914 without a default company.
const std::vector<std::string> kInserts = {
    "INSERT INTO OPERADOR (CD_OPERADOR, NO_OPERADOR, SUPERVISAO, NIVEL_APROVACAO, CD_CATEGORIA, "
    "CD_ESTOQUE) VALUES"
    " (9911, 'Teste simples', 'N', 5, 9911, 9911), (9912, 'Teste nível 2', 'S', 2, 9911, 9911),"
    " (9913, 'Teste sem nível', NULL, NULL, 9911, 9911), (9914, 'Teste sem empresa', 'N', NULL, "
    "9911, 9911)",
    "INSERT INTO OPERADOR_EMPRESA (CD_OPERADOR, ID, PADRAO) VALUES (9911, 9911, 'S'), (9914, 9911, "
    "'N')",
    "INSERT INTO CATEGORIA_COTACAO_ORCAMENTO (CD_CATEGORIA, DS_CATEGORIA) VALUES (9911, 'Teste')",
    "INSERT INTO CLIENTE (CD_CLIENTE, NO_CLIENTE, NREG_CONTRATO_PADRAO) VALUES"
    " (991101, 'Teste um', NULL), (991102, 'Teste dois', 991102), (991103, 'Teste de outro', "
    "991102)",
    "INSERT INTO CLIENTE_CATEGORIA_OPERADOR (CD_CATEGORIA, CD_OPERADOR, CD_CLIENTE, AO_MOBILE) "
    "VALUES"
    " (9911, 9911, 991101, 'S'), (9911, 9911, 991102, 'S'), (9911, 9914, 991101, 'S')",
    // Price tables of category 9911.
    "INSERT INTO V_TABELA_PRECOS (CD_TABELA_ITEM, CD_GRUPO, CD_CATEGORIA, SUPERVISAO, "
    "NIVEL_APROVACAO,"
    " VIGENCIA_INI, VIGENCIA_FIM, AO_NFISCAL, COR) VALUES"
    " (991101, 9911, 9911, 'N', NULL, CURDATE() - INTERVAL 30 DAY, NULL, 'S', 'SEM FIM'),"
    " (991102, 9911, 9911, NULL, NULL, CURDATE() - INTERVAL 30 DAY, NULL, 'S', NULL),"
    " (991103, 9911, 9911, 'S', 0, CURDATE() - INTERVAL 30 DAY, NULL, 'S', NULL),"
    " (991104, 9911, 9911, 'S', 1, CURDATE() - INTERVAL 30 DAY, NULL, 'S', NULL),"
    " (991105, 9911, 9911, 'S', 2, CURDATE() - INTERVAL 30 DAY, NULL, 'S', NULL),"
    " (991106, 9911, 9911, 'S', 3, CURDATE() - INTERVAL 30 DAY, NULL, 'S', NULL),"
    " (991107, 9911, 9911, 'S', NULL, CURDATE() - INTERVAL 30 DAY, NULL, 'S', NULL),"
    " (991108, 9911, 9911, 'N', NULL, CURDATE() - INTERVAL 30 DAY, CURDATE() - INTERVAL 1 DAY, "
    "'S', 'ONTEM'),"
    " (991109, 9911, 9911, 'N', NULL, CURDATE() + INTERVAL 1 DAY, NULL, 'S', 'AMANHA'),"
    " (991110, 9911, 9911, 'N', NULL, CURDATE() - INTERVAL 30 DAY, CURDATE(), 'S', 'HOJE'),"
    " (991111, 9911, 9911, 'N', NULL, CURDATE() - INTERVAL 30 DAY, NULL, 'N', 'SEM NOTA'),"
    " (991112, 9911, 9911, 'N', NULL, CURDATE(), NULL, 'S', 'DESDE HOJE')",
    // Products of group 9911 in warehouse 9911: 991121 costs 10 at a margin
    // of 50 %, 991122 has no cost, 991123 is inactive.
    "INSERT INTO GRUPO (CD_GRUPO, DS_GRUPO) VALUES (9911, 'Teste')",
    "INSERT INTO GRUPO_MOBILE (CD_OPERADOR, CD_GRUPO) VALUES ('9911', 9911)",
    "INSERT INTO PRODUTO (CD_PRODUTO, NO_PRODUTO, CD_GRUPO, VL_CUSTO, PC_MARGEM, ATIVO) VALUES"
    " (991121, 'TESTE B COM CUSTO', 9911, 10, 50, 'S'), (991122, 'TESTE A SEM CUSTO', 9911, NULL, "
    "50, 'S'),"
    " (991123, 'TESTE C INATIVO', 9911, 10, 50, 'N')",
    "INSERT INTO PRODUTO_ESCALONADO (NREG, CD_PRODUTO, QUANTIDADE, TIPO_DESCONTO, VL_PERCENTUAL, "
    "ID) VALUES"
    " (991131, 991121, 50, 'M', 50, NULL), (991132, 991121, 1, 'V', 0, NULL), (991133, 991121, 10, "
    "'V', 10, 9911),"
    " (991134, 991122, 1, 'V', 0, NULL), (991135, 991123, 1, 'V', 0, NULL)",
    "INSERT INTO PRODUTO_ESTOQUE (CD_ESTOQUE, CD_PRODUTO, QTD_ESTOQUE) VALUES"
    " (9911, 991121, -5), (9911, 991122, 7.5), (9911, 991123, 3)",
    // Payment forms: A without a date, B expired yesterday, C due today;
    // types of company 9911 and of another one.
    "INSERT INTO FORMAS_DE_PAGAMENTO (CD_FORMA_PAGTO, DESCRICAO, DT_VENCIMENTO) VALUES"
    " (991101, 'TESTE FORMA A', NULL), (991102, 'TESTE FORMA B', CURDATE() - INTERVAL 1 DAY),"
    " (991103, 'TESTE FORMA C', CURDATE())",
    "INSERT INTO TIPO_DE_PAGAMENTO (CD_TIPO_PAGTO, DS_TIPO_PAGTO, ID) VALUES"
    " (991101, 'TESTE TIPO', 9911), (991102, 'TESTE TIPO ALHEIO', 9912)",
    "INSERT INTO FORMAS_DE_PAGAMENTO_TIPO (CD_FORMA_PAGTO, CD_TIPO_PAGTO) VALUES"
    " (991101, 991101), (991102, 991101), (991103, 991101), (991101, 991102)",
    "INSERT INTO CLIENTE_FORMA_PAGTO_RECUSADO (CD_CLIENTE, CD_FORMA_PAGTO, "
    "AO_OPERACAO_FORMA_PAGTO) VALUES"
    " (991101, 991101, 'S'), (991101, 991102, 'S'), (991103, 991101, 'S'), (9999, 991103, 'N')",
    "INSERT INTO TIPO_PAGTO_CLIENTE (CD_CLIENTE, CD_FORMA_PAGTO, CD_TIPO_PAGTO) VALUES (991101, "
    "991101, 991101)",
    // Contracts of 991101 (in force, starting tomorrow, ended yesterday) and
    // the standard contract of 991102 and 991103 (not the operator's).
    "INSERT INTO SERVICO (CD_SERVICO, DS_SERVICO, ATIVO) VALUES (991131, 'Teste inativo', 'N')",
    "INSERT INTO CONTRATO_CLIENTE (NREG, CD_CLIENTE, DATA_INI, DATA_FIM, AO_PERMITE_ALTERACAO_PED) "
    "VALUES"
    " (991101, 991101, CURDATE() - INTERVAL 10 DAY, NULL, 'S'),"
    " (991102, 991101, CURDATE() + INTERVAL 1 DAY, NULL, 'S'),"
    " (991103, 991101, CURDATE() - INTERVAL 10 DAY, CURDATE() - INTERVAL 1 DAY, 'S')",
    "INSERT INTO ITENS_CONTRATO_CLIENTE (NREG, CD_CONTRATO, TIPO_ITEM, CD_ITEM, FORMA_VL, VALOR) "
    "VALUES"
    " (991101, 991101, 'P', 991121, 'V', 9.5), (991102, 991101, 'P', 991123, 'V', 1),"
    " (991103, 991101, 'P', 991199, 'P', NULL), (991104, 991101, 'S', 991131, 'V', 1),"
    " (991105, 991101, 'G', 9911, 'P', 2), (991106, 991101, 'L', 991141, 'P', 3),"
    " (991107, 991102, 'P', 991121, 'V', 1), (991108, 991103, 'P', 991121, 'V', 1)",
    "INSERT INTO CONTRATO_PADRAO (NREG, DATA_INI, DATA_FIM, AO_PERMITE_ALTERACAO_PED) VALUES"
    " (991102, CURDATE() - INTERVAL 1 DAY, CURDATE(), 'N')",
    "INSERT INTO ITENS_CONTRATO_PADRAO (NREG, CD_CONTRATO, TIPO_ITEM, CD_ITEM, FORMA_VL, VALOR) "
    "VALUES"
    " (991101, 991102, 'P', 991122, 'V', 4.25)",
    "INSERT INTO MOTIVO_CANCELAMENTO_VENDA (CD_MOTIVO, DS_MOTIVO) VALUES"
    " (991101, 'ZZ TESTE B'), (991102, 'ZZ TESTE A')",
};

// Undoes the seeding. Each statement's key or range covers every row that kInserts puts in its
// table. The walk-in customer 9999's refused-form row is caught by its form code 991103, not by a
// customer key. The ranges are wider than the seeded keys, so any other row inside them also goes,
// such as all stock of warehouse 9911.
const std::vector<std::string> kDeletes = {
    "DELETE FROM OPERADOR WHERE CD_OPERADOR BETWEEN 9911 AND 9914",
    "DELETE FROM OPERADOR_EMPRESA WHERE CD_OPERADOR BETWEEN 9911 AND 9914",
    "DELETE FROM CATEGORIA_COTACAO_ORCAMENTO WHERE CD_CATEGORIA = 9911",
    "DELETE FROM CLIENTE WHERE CD_CLIENTE BETWEEN 991100 AND 991199",
    "DELETE FROM CLIENTE_CATEGORIA_OPERADOR WHERE CD_CATEGORIA = 9911",
    "DELETE FROM V_TABELA_PRECOS WHERE CD_TABELA_ITEM BETWEEN 991100 AND 991199",
    "DELETE FROM GRUPO WHERE CD_GRUPO = 9911",
    "DELETE FROM GRUPO_MOBILE WHERE CD_OPERADOR = '9911'",
    "DELETE FROM PRODUTO WHERE CD_PRODUTO BETWEEN 991100 AND 991199",
    "DELETE FROM PRODUTO_ESCALONADO WHERE NREG BETWEEN 991100 AND 991199",
    "DELETE FROM PRODUTO_ESTOQUE WHERE CD_ESTOQUE = 9911",
    "DELETE FROM FORMAS_DE_PAGAMENTO WHERE CD_FORMA_PAGTO BETWEEN 991100 AND 991199",
    "DELETE FROM TIPO_DE_PAGAMENTO WHERE CD_TIPO_PAGTO BETWEEN 991100 AND 991199",
    "DELETE FROM FORMAS_DE_PAGAMENTO_TIPO WHERE CD_FORMA_PAGTO BETWEEN 991100 AND 991199",
    "DELETE FROM CLIENTE_FORMA_PAGTO_RECUSADO WHERE CD_FORMA_PAGTO BETWEEN 991100 AND 991199",
    "DELETE FROM TIPO_PAGTO_CLIENTE WHERE CD_CLIENTE BETWEEN 991100 AND 991199",
    "DELETE FROM SERVICO WHERE CD_SERVICO = 991131",
    "DELETE FROM CONTRATO_CLIENTE WHERE NREG BETWEEN 991100 AND 991199",
    "DELETE FROM ITENS_CONTRATO_CLIENTE WHERE NREG BETWEEN 991100 AND 991199",
    "DELETE FROM CONTRATO_PADRAO WHERE NREG BETWEEN 991100 AND 991199",
    "DELETE FROM ITENS_CONTRATO_PADRAO WHERE NREG BETWEEN 991100 AND 991199",
    "DELETE FROM MOTIVO_CANCELAMENTO_VENDA WHERE CD_MOTIVO BETWEEN 991100 AND 991199",
};

// Each test gets its own fixture, so the rows are seeded and the method server is started again
// for every test. The helpers unwrap the result shape: a list is an object whose "fields" holds
// the array of items, and each item carries its own "fields".
class PricesHttp : public testing::Test {
 protected:
  // The elements of a list result (none for JSON null).
  std::vector<value> elements(const std::string& method_and_arguments) {
    // The server answers JSON null for a list with no rows, such as an unknown operator or a
    // window past the end; the helper turns that into an empty vector.
    const value lista = server_.result(method_and_arguments);
    std::vector<value> found;
    if (lista.is_null()) return found;
    // The member's name is never checked: the first member of "fields" is taken as the item array,
    // and that array may itself be null.
    const value& items = lista.at("fields").as_object().begin()->value();
    if (items.is_null()) return found;
    // Only each item's inner "fields" object is kept, so callers can read a field by name
    // directly, e.g. at("FCd_Produto").
    for (const value& item : items.as_array()) found.push_back(item.at("fields"));
    return found;
  }
  // One field of every element.
  std::vector<std::string> field(const std::string& method_and_arguments, const char* name) {
    std::vector<std::string> texts;
    for (const value& fields : elements(method_and_arguments)) {
      // as_string throws when the field is absent or is not a JSON string, so a misspelt name
      // fails the test instead of yielding an empty text.
      texts.emplace_back(fields.at(name).as_string());
    }
    return texts;
  }

  // Declared before server_, so C++ constructs the seeded rows first and destroys them after the
  // server.
  test_support::SeededRows rows_{kInserts, kDeletes};
  // Serves the methods that register_prices_methods registers, reached by paths of the form
  // method/date/operator/mode/from/to.
  remote_test::MethodServer server_{&services::prices::register_prices_methods};
};

using Texts = std::vector<std::string>;

TEST_F(PricesHttp, PriceTablesFollowTheOperatorsApprovalRights) {
  struct Case {
    const char* operador;
    Texts tabelas;
  };
  // 9911 sees the unsupervised tables ('N' or NULL) that are in force, with both ends inclusive:
  // 991110 ends today and 991112 starts today. It loses 991108 (ended yesterday), 991109 (starts
  // tomorrow) and 991111 (not for invoices). 9912 also gets supervised levels 0 to 2 and the table
  // without a level, but not level 3. For 9913, a NULL flag counts as supervisor, and a missing
  // level lets through only level 0 and the table without a level.
  const Case cases[] = {
      {"9911", {"991101", "991102", "991110", "991112"}},
      {"9912", {"991101", "991102", "991103", "991104", "991105", "991107", "991110", "991112"}},
      {"9913", {"991101", "991102", "991103", "991107", "991110", "991112"}},
  };
  // The expected lists are in ascending table code. A change in sort order breaks the equality
  // even when the sets match.
  for (const Case& c : cases) {
    // The seeded dates are relative to the database's current day, so the expected sets come from
    // those dates and not from the fixed date in the path.
    EXPECT_EQ(field(std::string("GetJSONListaTabela_Preco/13-12-2026/") + c.operador + "/A/0/0",
                    "FCd_Tabela"),
              c.tabelas)
        << "operator " << c.operador;
  }
  // An operator with no rows makes the whole result null, not an empty list; here the date segment
  // is not even a date.
  EXPECT_TRUE(server_.result("GetJSONListaTabela_Preco/x/9919/A/0/0").is_null())
      << "an unknown operator";
}

TEST_F(PricesHttp, PriceTableFieldsAndLogLines) {
  // The name has no JSON prefix, but the method returns the same list shape, so elements() unwraps
  // it as well.
  const std::vector<value> tabelas = elements("GetListaTabela_Preco/13-12-2026/9911/A/0/0");
  ASSERT_FALSE(tabelas.empty());
  EXPECT_EQ(tabelas[0].at("FCd_Grupo"), "9911");
  EXPECT_EQ(tabelas[0].at("FSupervisao"), "N");
  // A NULL approval level is sent as an empty string, not left out and not null.
  EXPECT_EQ(tabelas[0].at("FNivel_Aprovacao"), "");
  EXPECT_EQ(tabelas[0].at("FCor"), "SEM FIM");
  // The start line repeats the path's date as given. Each line must appear exactly once for this
  // single call, so a repeated step would change the count.
  EXPECT_EQ(server_.log().count("Inicializando tabela preço - Data: 13-12-2026"), 1u);
  EXPECT_EQ(server_.log().count("Obtendo tabela de preço: 991101"), 1u);
  EXPECT_EQ(server_.log().count("Tabela de preço - Processo Finalizado."), 1u);
}

TEST_F(PricesHttp, TiersEndBelowTheNextOneAndPriceFromTheErpFunction) {
  const std::vector<value> produtos = elements("GetJSONListaEscalonado/x/9911/A/0/0");
  // Product 991123 is inactive and dropped. 991121 comes before 991122 even though its name sorts
  // after, so this list is not ordered by name, unlike the stock list.
  ASSERT_EQ(produtos.size(), 2u) << "the inactive product's tiers are not sent";
  EXPECT_EQ(produtos[0].at("FCd_Produto"), "991121");
  const boost::json::array& tiers = produtos[0].at("FEscalonadoItens").as_array();
  struct Tier {
    const char* nreg;
    const char* minima;
    const char* maxima;
    const char* valor;
  };
  // Cost 10 at a margin of 50 % is 15; 10 % off the sale price is 13,5; the
  // margin halved (to 25 %) is 12,5.
  const Tier expected[] = {{"991132", "1", "9", "15"},
                           {"991133", "10", "49", "13,5"},
                           {"991131", "50", "999999", "12,5"}};
  // Tiers are ordered by minimum quantity (1, 10, 50), not by NREG. Each maximum is the next
  // tier's minimum less one, e.g. 10 − 1 = 9, and the last tier is capped at 999999. Tier 991133
  // belongs to company 9911 and is still sent.
  ASSERT_EQ(tiers.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const value& tier = tiers[i].at("fields");
    EXPECT_EQ(tier.at("FCd_Escalonado"), expected[i].nreg);
    EXPECT_EQ(tier.at("FQtd_Minima"), expected[i].minima);
    EXPECT_EQ(tier.at("FQtd_Maxima"), expected[i].maxima);
    // Values use a decimal comma and no trailing zeros: 13.5 is sent as "13,5" and 15 as "15".
    EXPECT_EQ(tier.at("FValor"), expected[i].valor);
    // Tiers reuse the product's element type, so they carry the nested list field too, and at this
    // level it is null for all three.
    EXPECT_TRUE(tier.at("FEscalonadoItens").is_null());
  }
  // 991122 has no cost and a single tier at quantity 1; with no next tier, that tier gets the
  // 999999 cap.
  const value& sem_custo = produtos[1].at("FEscalonadoItens").at(0).at("fields");
  EXPECT_EQ(sem_custo.at("FValor"), "0") << "a price the function leaves NULL";
  EXPECT_EQ(sem_custo.at("FQtd_Maxima"), "999999");
}

TEST_F(PricesHttp, StockIsByProductNameAndNeverNegative) {
  const std::vector<value> estoque = elements("GetJSONListaEstoque/x/9911/A/0/0");
  ASSERT_EQ(estoque.size(), 2u) << "the inactive product is not sent";
  // Ordered by product name, so 'TESTE A SEM CUSTO' (991122) comes before 'TESTE B COM CUSTO'
  // (991121).
  EXPECT_EQ(estoque[0].at("FCd_Produto"), "991122");
  EXPECT_EQ(estoque[0].at("FQuantidade"), "7,5");
  EXPECT_EQ(estoque[1].at("FCd_Produto"), "991121");
  // A stock of -5 is sent as 0, while 7.5 keeps its fraction with a decimal comma.
  EXPECT_EQ(estoque[1].at("FQuantidade"), "0");
  EXPECT_EQ(server_.log().count("Obtendo estoque do produto: 991121"), 1u);
}

TEST_F(PricesHttp, PaymentFormsNotExpiredWithTheTypesOfTheDefaultCompany) {
  using Row = std::vector<std::string>;
  std::vector<Row> ours;
  for (const value& pagamento : elements("GetJSONListaPagamento/x/9911/A/0/0")) {
    Row row;
    for (const char* name : {"FCd_Cliente", "FCd_Forma_Pagto", "FAo_Operacao_Forma_Pagto",
                             "FCd_Tipo_Pagto", "FDs_Tipo_Pagto"}) {
      row.emplace_back(pagamento.at(name).as_string());
    }
    // Only forms whose code starts with 9911 are kept, because the shared demo data adds its own
    // forms to the same list.
    if (row[1].starts_with("9911")) ours.push_back(row);
  }
  EXPECT_EQ(server_.log().count(
                "Obtendo Pagamento - Cliente: 991101 - Forma: TESTE FORMA A - Tipo: TESTE TIPO"),
            1u);
  std::sort(ours.begin(), ours.end());
  // Forms A (no date) and C (due today) each come once with company 9911's type 991101. A's type
  // 991102 belongs to company 9912 and is dropped. B expired yesterday and goes with its refusal
  // row. Customer 991101's refusal of A takes its type from TIPO_PAGTO_CLIENTE. Customer 991103 is
  // not the operator's, so its refusal is dropped, while walk-in customer 9999's untyped row for C
  // comes along.
  const std::vector<Row> expected = {
      {"", "991101", "", "991101", "TESTE TIPO"},
      {"", "991103", "", "991101", "TESTE TIPO"},
      {"991101", "991101", "S", "991101", "TESTE TIPO"},
      {"9999", "991103", "N", "", ""},
  };
  EXPECT_EQ(ours, expected)
      << "expired forms and other companies' types are left out; the walk-in customer's "
         "forms come along";
  // This check reads the whole list, demo rows included, and compares by std::string byte order.
  // The server's sort must therefore agree with byte order for these names.
  const Texts formas = field("GetJSONListaPagamento/x/9911/A/0/0", "FDs_Forma_Pagto");
  EXPECT_TRUE(std::is_sorted(formas.begin(), formas.end())) << "by form name";
  // Form C has a typed row and the walk-in customer's row without a type: the
  // typed one first, as Oracle sorts NULL last, so windows number alike.
  Texts form_c_types;
  for (const value& pagamento : elements("GetJSONListaPagamento/x/9911/A/0/0")) {
    if (pagamento.at("FCd_Forma_Pagto") == "991103") {
      form_c_types.emplace_back(pagamento.at("FDs_Tipo_Pagto").as_string());
    }
  }
  EXPECT_EQ(form_c_types, (Texts{"TESTE TIPO", ""}));

  // Operator 9914's only company row has PADRAO 'N', so it has no default company and the result
  // is null rather than an empty list.
  EXPECT_TRUE(server_.result("GetJSONListaPagamento/x/9914/A/0/0").is_null())
      << "an operator without a default company gets no payment rows";
}

TEST_F(PricesHttp, ContractItemsInForceOfTheOperatorsCustomers) {
  using Row = std::vector<std::string>;
  std::vector<Row> found;
  for (const value& item : elements("GetJSONListaContratoProduto/x/9911/A/0/0")) {
    Row row;
    for (const char* name : {"FNreg", "FTipo_Item", "FCd_Produto", "FValor", "FCd_Cliente",
                             "FTp_Contrato", "FAlteraValor"}) {
      row.emplace_back(item.at(name).as_string());
    }
    found.push_back(row);
  }
  std::sort(found.begin(), found.end());
  // FNreg is the contract's number, not the item's, so all four items of contract 991101 show
  // 991101. Items for inactive product 991123 and inactive service 991131 are dropped. 991199
  // matches no product and is still sent, its NULL value as "0". Contracts 991102 (starts
  // tomorrow) and 991103 (ended yesterday) send nothing. Customer 991102 gets standard contract
  // 991102, in force from yesterday to today, as type "P" with AlteraValor "N" taken from its
  // flag.
  const std::vector<Row> expected = {
      {"991101", "G", "9911", "2", "991101", "C", "S"},
      {"991101", "L", "991141", "3", "991101", "C", "S"},
      {"991101", "P", "991121", "9,5", "991101", "C", "S"},
      {"991101", "P", "991199", "0", "991101", "C", "S"},
      {"991102", "P", "991122", "4,25", "991102", "P", "N"},
  };
  // Customer 991103 shares that standard contract but is not linked to operator 9911, so no row
  // names it.
  EXPECT_EQ(found, expected)
      << "inactive items are not sent, missing ones are; other customers get nothing";
  EXPECT_EQ(server_.log().count("Obtendo Contrato - Cliente: 991101 - Item: 991199"), 1u);
}

TEST_F(PricesHttp, CancelReasonsByName) {
  // Even a non-numeric operator segment still gets the reasons.
  const Texts motivos = field("GetJSONListaStatusCancela/13-12-2026/qualquer/A/0/0", "FDs_Motivo");
  EXPECT_TRUE(std::is_sorted(motivos.begin(), motivos.end()));
  // ZZ TESTE A has the higher code (991102) but must come directly before ZZ TESTE B, so the order
  // is by name and not by code.
  const auto a = std::find(motivos.begin(), motivos.end(), "ZZ TESTE A");
  ASSERT_NE(a, motivos.end());
  EXPECT_EQ(*(a + 1), "ZZ TESTE B");
  EXPECT_EQ(server_.log().count("Inicializando status cancela - Data: 13-12-2026"), 1u);
  EXPECT_EQ(server_.log().count("Obtendo status de cancelamento: ZZ TESTE A"), 1u);
}

// Every list of the subject through the frame's modes: the count, a window
// of the first two rows, the window past the end, and the whole list.
struct ModesCase {
  // The suffix after GetJSONLista; it also names the test instance.
  const char* method;
  const char* operador;
  // The expected row count in mode A; 0 skips that check.
  std::size_t total;
};

// Each parameter runs on the full fixture, so every list is checked against freshly seeded rows
// and a new server.
class PricesListModes : public PricesHttp, public testing::WithParamInterface<ModesCase> {};

TEST_P(PricesListModes, CountWindowAndAll) {
  const ModesCase& c = GetParam();
  const std::string prefix =
      std::string("GetJSONLista") + c.method + "/13-12-2026/" + c.operador + "/";
  // Mode A's result is the reference for the other modes, so the count and window checks also
  // cover lists whose size is not fixed.
  const std::vector<value> all = elements(prefix + "A/0/0");
  if (c.total > 0) {
    ASSERT_EQ(all.size(), c.total);
  }
  const std::string total = std::to_string(all.size());
  // Mode T answers with one element whose FQtd_Registro holds the count as text, e.g. "8" for
  // operator 9912's price tables.
  const std::vector<value> count = elements(prefix + "T/0/0");
  ASSERT_EQ(count.size(), 1u);
  EXPECT_EQ(count[0].at("FQtd_Registro").as_string(), total);
  // Window bounds are 1-based and inclusive, so I/1/2 means rows one and two. Each is compared,
  // all fields, with the matching row of mode A. A list shorter than two returns only the rows it
  // has.
  const std::vector<value> window = elements(prefix + "I/1/2");
  ASSERT_EQ(window.size(), std::min<std::size_t>(2, all.size()));
  for (std::size_t i = 0; i < window.size(); ++i) {
    EXPECT_EQ(window[i], all[i]) << "row " << i + 1;
  }
  // A window that starts one past the last row, e.g. I/9/13 for eight rows, yields null rather
  // than an empty list.
  EXPECT_TRUE(server_
                  .result(prefix + "I/" + std::to_string(all.size() + 1) + "/" +
                          std::to_string(all.size() + 5))
                  .is_null());
}

// A total of 0 means "whatever the shared demo rows add": the reasons.
INSTANTIATE_TEST_SUITE_P(
    EveryList, PricesListModes,
    testing::Values(ModesCase{"Tabela_Preco", "9912", 8}, ModesCase{"Escalonado", "9911", 2},
                    ModesCase{"Estoque", "9911", 2}, ModesCase{"ContratoProduto", "9911", 5},
                    ModesCase{"Pagamento", "9911", 0}, ModesCase{"StatusCancela", "9911", 0}),
    [](const testing::TestParamInfo<ModesCase>& info) { return std::string(info.param.method); });

}  // namespace
