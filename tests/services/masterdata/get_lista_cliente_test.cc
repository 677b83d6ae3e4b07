/*
 * Exercises GetListaCliente against the demo data through a FakeCallContext. Tipo "T" returns one
 * element whose FQtd_Registro holds the total, while "I" returns the inclusive, 1-based window
 * from inicio to fim, or nil when the window is empty. The tipos "t" and "X" return every row.
 * Further tests check the copied columns, addresses and contacts, the final consumer row, and that
 * a non-numeric operator code throws db::InvalidSqlValue before anything is logged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "db/connection.h"
#include "db/database_error.h"
#include "db/transaction.h"
#include "services/masterdata/masterdata_methods.h"
#include "support/fake_call_context.h"
#include "transfer/envelope_writer.h"

namespace {

using services::masterdata::GetListaCliente;
using transfer::TCliente;

// Demo data: operator 1 has 119 customers (1001-1119) plus the final consumer
// 9999, 120 rows; operator 2 has 2001-2003 and is also linked to 9999.
class ListaCliente : public testing::Test {
 protected:
  // Wraps the call with a fixed first argument "01/01/2024". inicio and fim default to 0 for the
  // calls that don't window.
  std::unique_ptr<transfer::TListaCliente> lista(const std::string& operador,
                                                 const std::string& tipo, int inicio = 0,
                                                 int fim = 0) {
    return GetListaCliente(context_, "01/01/2024", operador, tipo, inicio, fim);
  }
  // Matches both the code and FConsumidorFinal, because 9999 can appear twice: as the final
  // consumer "S" and as a linked customer "N". Returns a reference into lista, which must outlive
  // it, and throws if no row matches, which fails the test.
  const TCliente& cliente(const transfer::TListaCliente& lista, const std::string& codigo,
                          const std::string& consumidor_final = "N") {
    for (const auto& c : lista.FListaCliente) {
      if (c->FCd_Cliente == codigo && c->FConsumidorFinal == consumidor_final) return *c;
    }
    throw std::runtime_error("customer " + codigo + " not in the list");
  }

  test_support::FakeCallContext context_;
};

TEST_F(ListaCliente, CountModeGivesTheTotalInOneOtherwiseEmptyElement) {
  auto result = lista("1", "T");

  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->FListaCliente.size(), 1u);
  const TCliente& total = *result->FListaCliente[0];
  // The 119 customers 1001 to 1119 plus 9999 make 120.
  EXPECT_EQ(total.FQtd_Registro, "120");
  EXPECT_EQ(total.FCd_Cliente, "");
  EXPECT_TRUE(total.FEnderecoCliente.empty());
}

struct Window {
  int inicio;
  int fim;
  // A size of 0 means the reply must be nil, and then first and last are not read.
  std::size_t size;  // 0: nil
  const char* first;
  const char* last;
};

void PrintTo(const Window& w, std::ostream* out) {
  *out << "linhas " << w.inicio << " a " << w.fim;
}

class ListaClienteWindow : public ListaCliente, public testing::WithParamInterface<Window> {};

TEST_P(ListaClienteWindow, ReturnsTheRowsOfTheWindowOrNil) {
  const Window& w = GetParam();
  auto result = lista("1", "I", w.inicio, w.fim);
  if (w.size == 0) {
    EXPECT_EQ(result, nullptr);
    return;
  }
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->FListaCliente.size(), w.size);
  EXPECT_EQ(result->FListaCliente.front()->FCd_Cliente, w.first);
  EXPECT_EQ(result->FListaCliente.back()->FCd_Cliente, w.last);
}

// Rows are counted from 1. Window 101 to 150 yields rows 101 to 120, which are 20 rows: 1101 to
// 1119, then 9999 last. Window 120 to 120 is the last row alone. A start of 121 past the end, or a
// start after the end (60 to 50), gives nil.
INSTANTIATE_TEST_SUITE_P(ListaCliente, ListaClienteWindow,
                         testing::Values(Window{1, 50, 50, "1001", "1050"},
                                         Window{101, 150, 20, "1101", "9999"},
                                         Window{120, 120, 1, "9999", "9999"},
                                         Window{121, 150, 0, "", ""}, Window{60, 50, 0, "", ""}),
                         [](const testing::TestParamInfo<Window>& info) {
                           // Produces names such as "Linhas_101_a_150". They must stay unique
                           // across the cases.
                           return "Linhas_" + std::to_string(info.param.inicio) + "_a_" +
                                  std::to_string(info.param.fim);
                         });

TEST_F(ListaCliente, LowerCaseTIsNotCountModeAndReturnsEveryRowInCodeOrder) {
  // The lowercase "t" is not count mode and not window mode, so 1 and 5 are ignored and all 120
  // rows come back.
  auto result = lista("1", "t", 1, 5);

  ASSERT_EQ(result->FListaCliente.size(), 120u);
  for (std::size_t i = 1; i < result->FListaCliente.size(); ++i) {
    // Compared as numbers through stoi, so the order checked is numeric code order.
    EXPECT_LT(std::stoi(result->FListaCliente[i - 1]->FCd_Cliente),
              std::stoi(result->FListaCliente[i]->FCd_Cliente));
  }
  EXPECT_EQ(result->FListaCliente[0]->FQtd_Registro, "");
}

TEST_F(ListaCliente, CopiesTheCustomerColumns) {
  auto result = lista("2", "X");

  const TCliente& mercado = cliente(*result, "2001");
  EXPECT_EQ(mercado.FCd_Categoria, "2");
  EXPECT_EQ(mercado.FDs_Categoria, "Consumo próprio");
  EXPECT_EQ(mercado.FNome_Cliente, "Mercado Bom Preço");
  EXPECT_EQ(mercado.FApelido, "Bom Preço");
  EXPECT_EQ(mercado.FCPF, "12345678000199");
  EXPECT_EQ(mercado.FTelefone, "1133334444");
  EXPECT_EQ(mercado.FCelular, "");
  EXPECT_EQ(mercado.FEmail, "compras@bompreco.com.br");
  EXPECT_EQ(mercado.FTabela_Preco, "2");
  // The decimal comes back with a comma, and 2002 has a limit of "0".
  EXPECT_EQ(mercado.FLimite_Desconto, "5,5");
  EXPECT_EQ(cliente(*result, "2002").FLimite_Desconto, "0");
}

TEST_F(ListaCliente, AddressesWithAndWithoutNumberAndTheirContacts) {
  auto result = lista("2", "X");
  const TCliente& mercado = cliente(*result, "2001");

  ASSERT_EQ(mercado.FEnderecoCliente.size(), 2u);
  std::vector<std::string> enderecos;
  for (const auto& e : mercado.FEnderecoCliente) enderecos.push_back(e->FDs_Endereco);
  EXPECT_THAT(enderecos,
              testing::UnorderedElementsAre("Avenida Brasil, 10", "Travessa Sem Número"));
  // The address order is not fixed, so the avenue is picked by its code, 20011.
  const auto& avenida = mercado.FEnderecoCliente[0]->FCd_Endereco == "20011"
                            ? *mercado.FEnderecoCliente[0]
                            : *mercado.FEnderecoCliente[1];
  EXPECT_EQ(avenida.FCd_Cliente, "2001");
  EXPECT_EQ(avenida.FBairro, "Jardim América");
  EXPECT_EQ(avenida.FCidade, "São Paulo");
  EXPECT_EQ(avenida.FCEP, "01430-000");
  EXPECT_EQ(avenida.FEstado, "SP");
  EXPECT_EQ(avenida.FPonto_Ref, "Em frente ao posto");
  EXPECT_EQ(avenida.FTp_Endereco, "1");
  EXPECT_EQ(avenida.FDs_Tipo_Endereco, "Comercial");

  ASSERT_EQ(mercado.FContatoCliente.size(), 1u);
  const auto& joana = *mercado.FContatoCliente[0];
  EXPECT_EQ(joana.FCd_Contato, "30011");
  EXPECT_EQ(joana.FCd_Cliente, "2001");
  EXPECT_EQ(joana.FNo_Contato, "Joana Compras");
  EXPECT_EQ(joana.FTelefone, "1133334445");
  EXPECT_EQ(joana.FRamal, "21");
  EXPECT_EQ(joana.FEmail, "joana@bompreco.com.br");
}

TEST_F(ListaCliente, CustomerWithoutAddressOrContactHasNullArraysInJson) {
  // Window 2 to 2 of operator 2 holds 2002 alone. Its empty address and contact collections
  // serialize as JSON null, not as [].
  boost::json::value json = transfer::to_json(lista("2", "I", 2, 2).get());

  const auto& fields = json.at("fields").at("FListaCliente").at(0).at("fields");
  EXPECT_EQ(fields.at("FCd_Cliente"), "2002");
  EXPECT_TRUE(fields.at("FEnderecoCliente").is_null());
  EXPECT_TRUE(fields.at("FContatoCliente").is_null());
  EXPECT_EQ(fields.at("FApelido"), "");
}

TEST_F(ListaCliente, FinalConsumerComesThroughTheUnionAndAgainWhenLinked) {
  auto result = lista("2", "X");

  // Customers 2001 to 2003 plus 9999 twice, once through the union and once as a linked customer,
  // make 5.
  ASSERT_EQ(result->FListaCliente.size(), 5u);
  const TCliente& consumidor = cliente(*result, "9999", "S");
  EXPECT_EQ(consumidor.FCd_Categoria, "-1");
  EXPECT_EQ(consumidor.FDs_Categoria, "CONSUMIDOR FINAL");
  EXPECT_EQ(consumidor.FNome_Cliente, "CONSUMIDOR FINAL");
  EXPECT_EQ(cliente(*result, "9999", "N").FDs_Categoria, "Revenda");
}

TEST_F(ListaCliente, OperatorWithoutCustomersSeesOnlyTheFinalConsumer) {
  auto result = lista("3", "X");
  ASSERT_EQ(result->FListaCliente.size(), 1u);
  EXPECT_EQ(result->FListaCliente[0]->FConsumidorFinal, "S");
}

TEST_F(ListaCliente, CountIsZeroWithoutCustomersAndWithoutFinalConsumerParameter) {
  db::Transaction scratch(context_.connection());
  // With the parameter row deleted and operator 3 having no customers, the count falls from the 1
  // that the final consumer would give to 0.
  context_.connection().execute("DELETE FROM PARAMETRO WHERE CHAVE = 'COD_CLIENTE_CONSUMIDOR'");

  auto result = lista("3", "T");
  ASSERT_EQ(result->FListaCliente.size(), 1u);
  EXPECT_EQ(result->FListaCliente[0]->FQtd_Registro, "0");
}

TEST_F(ListaCliente, OperatorCodeThatIsNotANumberIsRefusedBeforeAnyStatement) {
  // Each value must throw, whether a boolean tail, a quote, an empty string, letters or a second
  // statement.
  for (const char* operador : {"1 OR 1=1", "1'", "", "abc", "1; DELETE FROM CLIENTE"}) {
    EXPECT_THROW(lista(operador, "T"), db::InvalidSqlValue) << operador;
  }
  // No log line was written, and the last call shows the connection still answers with the full
  // count of 120.
  EXPECT_TRUE(context_.lines().empty());
  EXPECT_EQ(lista("1", "T")->FListaCliente[0]->FQtd_Registro, "120");
}

}  // namespace
