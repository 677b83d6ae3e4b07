/*
 * Tests the JSON envelope the writer produces: keys "type", "id" and "fields" in that order,
 * fields in declaration order, ids numbered depth-first, empty arrays as null and nil pointers as
 * null. They also check that the text form parses to the value form.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "cliente_samples.h"
#include "transfer/envelope_writer.h"
#include "transfer/ut_cliente.h"
#include "transfer/ut_parametro.h"

namespace {

namespace json = boost::json;
using transfer_test::sample_clientes;

// at() and as_object() throw if "fields" is missing or not an object, so a malformed envelope
// fails the test instead of crashing.
const json::object& fields_of(const json::value& envelope) {
  return envelope.at("fields").as_object();
}

TEST(EnvelopeWriter, WritesTypeIdAndFieldsInDeclarationOrder) {
  auto lista = sample_clientes(1, 1, 0);
  json::value root = transfer::to_json(lista.get());

  const json::object& envelope = root.as_object();
  // Exactly three keys, checked in order by walking the object's iterator.
  ASSERT_EQ(envelope.size(), 3u);
  auto key = envelope.begin();
  EXPECT_EQ(key->key(), "type");
  EXPECT_EQ((++key)->key(), "id");
  EXPECT_EQ((++key)->key(), "fields");
  EXPECT_EQ(root.at("type"), "utCliente.TListaCliente");
  EXPECT_EQ(root.at("id"), 1);

  const json::value& cliente = fields_of(root).at("FListaCliente").at(0);
  EXPECT_EQ(cliente.at("type"), "utCliente.TCliente");
  std::vector<std::string> keys;
  for (const auto& pair : fields_of(cliente)) keys.emplace_back(pair.key());
  const std::vector<std::string> expected = {
      "FCd_Cliente",   "FCd_Categoria", "FDs_Categoria",    "FNome_Cliente",    "FApelido",
      "FCPF",          "FTelefone",     "FCelular",         "FEmail",           "FConsumidorFinal",
      "FTabela_Preco", "FQtd_Registro", "FLimite_Desconto", "FEnderecoCliente", "FContatoCliente"};
  EXPECT_EQ(keys, expected);
}

// rfind with position 0 can only match at the start, so comparing the result with 0 checks that
// the text begins with the prefix.
TEST(EnvelopeWriter, MatchesTheDocumentedCustomerExample) {
  auto lista = sample_clientes(1, 1, 0);
  std::string text = transfer::to_json_text(lista.get());

  EXPECT_EQ(
      text.rfind("{\"type\":\"utCliente.TListaCliente\",\"id\":1,\"fields\":{\"FListaCliente\":"
                 "[{\"type\":\"utCliente.TCliente\",\"id\":2,\"fields\":{\"FCd_Cliente\":\"1001\",",
                 0),
      0u);
  // FQtd_Registro is never set by the sample, so it appears as "". The first address gets id 3,
  // after the list (1) and the customer (2).
  EXPECT_NE(
      text.find("\"FQtd_Registro\":\"\",\"FLimite_Desconto\":\"5,5\",\"FEnderecoCliente\":"
                "[{\"type\":\"utCliente.TEnderecoCliente\",\"id\":3,\"fields\":{\"FCd_Endereco\":"),
      std::string::npos);
  // With zero contacts, the text must end with the contact array written as null and the closing
  // braces.
  EXPECT_NE(text.find("}}],\"FContatoCliente\":null}}]}}"), std::string::npos);
}

// With two customers of two addresses each, the ids are: list 1, customer 2, its addresses 3 and
// 4, then customer 5 with addresses 6 and 7.
TEST(EnvelopeWriter, NumbersObjectsDepthFirst) {
  auto lista = sample_clientes(2, 2, 0);
  json::value root = transfer::to_json(lista.get());

  const json::array& clientes = fields_of(root).at("FListaCliente").as_array();
  EXPECT_EQ(root.at("id"), 1);
  EXPECT_EQ(clientes[0].at("id"), 2);
  EXPECT_EQ(fields_of(clientes[0]).at("FEnderecoCliente").at(0).at("id"), 3);
  EXPECT_EQ(fields_of(clientes[0]).at("FEnderecoCliente").at(1).at("id"), 4);
  EXPECT_EQ(clientes[1].at("id"), 5);
  EXPECT_EQ(fields_of(clientes[1]).at("FEnderecoCliente").at(0).at("id"), 6);
  EXPECT_EQ(fields_of(clientes[1]).at("FEnderecoCliente").at(1).at("id"), 7);
}

// One customer, two addresses and one contact give ids list 1, customer 2, addresses 3 and 4, so
// the contact's id is 5.
TEST(EnvelopeWriter, ContactsFollowAddressesInNumbering) {
  auto lista = sample_clientes(1, 2, 1);
  json::value root = transfer::to_json(lista.get());
  const json::value& cliente = fields_of(root).at("FListaCliente").at(0);
  EXPECT_EQ(fields_of(cliente).at("FContatoCliente").at(0).at("id"), 5);
}

// A default-constructed customer has no addresses or contacts, so both arrays are written as null
// and every text field as "". An empty list of customers is likewise null.
TEST(EnvelopeWriter, EmptyArraysAreNullAndEmptyTextsAreEmptyStrings) {
  transfer::TListaCliente lista;
  lista.FListaCliente.push_back(std::make_unique<transfer::TCliente>());
  json::value root = transfer::to_json(&lista);

  const json::object& cliente = fields_of(fields_of(root).at("FListaCliente").at(0));
  EXPECT_TRUE(cliente.at("FEnderecoCliente").is_null());
  EXPECT_TRUE(cliente.at("FContatoCliente").is_null());
  EXPECT_EQ(cliente.at("FNome_Cliente"), "");
  EXPECT_EQ(cliente.at("FQtd_Registro"), "");

  transfer::TListaCliente vazia;
  EXPECT_TRUE(fields_of(transfer::to_json(&vazia)).at("FListaCliente").is_null());
}

// A null element inside the array is written as null. A null root pointer produces a JSON null
// value in value form and "null" in text form.
TEST(EnvelopeWriter, MissingElementIsNullAndNilListIsNull) {
  transfer::TListaParametro lista;
  lista.FListaParametro.push_back(nullptr);
  EXPECT_EQ(transfer::to_json_text(&lista),
            R"({"type":"utParametro.TListaParametro","id":1,"fields":{"FListaParametro":[null]}})");

  EXPECT_TRUE(transfer::to_json(static_cast<const transfer::TListaParametro*>(nullptr)).is_null());
  EXPECT_EQ(transfer::to_json_text<transfer::TListaParametro>(nullptr), "null");
}

// The nickname mixes a quote, a backslash, a newline, control character 0x01, a tab and ç. Parsing
// the text form must give exactly the value form, and the field must survive unchanged.
TEST(EnvelopeWriter, TextAndValueFormsAgree) {
  auto lista = sample_clientes(3, 2, 1);
  lista->FListaCliente[1]->FApelido = "aspas \" barra \\ nova\nlinha \x01 tab\t ç";
  lista->FListaCliente[2]->FEnderecoCliente.clear();

  json::value from_text = json::parse(transfer::to_json_text(lista.get()));
  EXPECT_EQ(from_text, transfer::to_json(lista.get()));
  EXPECT_EQ(fields_of(fields_of(from_text).at("FListaCliente").at(1)).at("FApelido"),
            "aspas \" barra \\ nova\nlinha \x01 tab\t ç");
}

}  // namespace
