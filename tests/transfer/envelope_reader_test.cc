/*
 * Tests reading JSON envelopes back into transfer objects with from_json. The tests cover round
 * trips through to_json, how numbers and nulls become texts, "ref" copies and the bound on how
 * much refs may copy. A parameterised suite checks that each malformed envelope raises
 * ConversionError whose message contains an expected fragment.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "cliente_samples.h"
#include "transfer/conversion_error.h"
#include "transfer/envelope_reader.h"
#include "transfer/envelope_writer.h"
#include "transfer/ut_cliente.h"
#include "transfer/ut_parametro.h"

namespace {

namespace json = boost::json;
using transfer::ConversionError;
using transfer::TListaCliente;
using transfer::TListaParametro;

// json::parse throws on invalid JSON, so every case here feeds syntactically valid text and
// exercises only the reader's own checks.
std::unique_ptr<TListaParametro> read_parametros(std::string_view text) {
  return transfer::from_json<TListaParametro>(json::parse(text));
}

// The sample has two customers with two addresses and one contact each. The second customer's
// contacts are cleared to check that an empty list reads back empty, and the final comparison
// checks the copy serialises byte for byte like the original.
TEST(EnvelopeReader, RoundTripRebuildsTheSameTree) {
  auto original = transfer_test::sample_clientes(2, 2, 1);
  original->FListaCliente[0]->FApelido = "com \"aspas\" e ç";
  original->FListaCliente[1]->FContatoCliente.clear();

  auto copy = transfer::from_json<TListaCliente>(transfer::to_json(original.get()));

  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->FListaCliente.size(), 2u);
  EXPECT_EQ(copy->FListaCliente[0]->FApelido, "com \"aspas\" e ç");
  EXPECT_EQ(copy->FListaCliente[0]->FEnderecoCliente.size(), 2u);
  EXPECT_EQ(copy->FListaCliente[1]->FEnderecoCliente[1]->FDs_Endereco,
            original->FListaCliente[1]->FEnderecoCliente[1]->FDs_Endereco);
  EXPECT_TRUE(copy->FListaCliente[1]->FContatoCliente.empty());
  EXPECT_EQ(transfer::to_json_text(copy.get()), transfer::to_json_text(original.get()));
}

// A JSON null root yields a null pointer, not an empty list.
TEST(EnvelopeReader, JsonNullIsNil) {
  EXPECT_EQ(transfer::from_json<TListaCliente>(json::value(nullptr)), nullptr);
}

// Numbers are stored as their text ("42", "-7", "1.5"). A null field value and a field missing
// from "fields" both leave "". A null array element stays a null pointer.
TEST(EnvelopeReader, NumbersBecomeTextsAndNullEmptiesAField) {
  auto lista = read_parametros(R"({"type":"utParametro.TListaParametro","id":1,"fields":{
      "FListaParametro":[
        {"type":"utParametro.TParametro","id":2,"fields":{"FChave":42,"FValor":-7}},
        {"type":"utParametro.TParametro","id":3,"fields":{"FChave":1.5,"FValor":null}},
        null,
        {"type":"utParametro.TParametro","id":4,"fields":{"FChave":"só chave"}}]}})");

  ASSERT_EQ(lista->FListaParametro.size(), 4u);
  EXPECT_EQ(lista->FListaParametro[0]->FChave, "42");
  EXPECT_EQ(lista->FListaParametro[0]->FValor, "-7");
  EXPECT_EQ(lista->FListaParametro[1]->FChave, "1.5");
  EXPECT_EQ(lista->FListaParametro[1]->FValor, "");
  EXPECT_EQ(lista->FListaParametro[2], nullptr);
  EXPECT_EQ(lista->FListaParametro[3]->FChave, "só chave");
  EXPECT_EQ(lista->FListaParametro[3]->FValor, "");
}

// The ref element is a separate object with the same field values, which the pointer comparison at
// the end checks.
TEST(EnvelopeReader, RefStandsForACopyOfAnEarlierObject) {
  auto lista = read_parametros(R"({"type":"utParametro.TListaParametro","id":1,"fields":{
      "FListaParametro":[
        {"type":"utParametro.TParametro","id":2,"fields":{"FChave":"A","FValor":"1"}},
        {"type":"utParametro.TParametro","ref":2}]}})");

  ASSERT_EQ(lista->FListaParametro.size(), 2u);
  ASSERT_NE(lista->FListaParametro[1], nullptr);
  EXPECT_EQ(lista->FListaParametro[1]->FChave, "A");
  EXPECT_EQ(lista->FListaParametro[1]->FValor, "1");
  EXPECT_NE(lista->FListaParametro[0].get(), lista->FListaParametro[1].get());
}

// A list whose element 2 holds `valor` and is then named again by `refs` refs.
std::string parametro_with_refs(const std::string& valor, int refs) {
  // The element with id 2 comes first, and each loop pass appends one more element that refers
  // back to it.
  std::string text =
      R"({"type":"utParametro.TListaParametro","id":1,"fields":{"FListaParametro":[)"
      R"({"type":"utParametro.TParametro","id":2,"fields":{"FChave":"A","FValor":")" +
      valor + R"("}})";
  for (int i = 0; i < refs; ++i) text += R"(,{"type":"utParametro.TParametro","ref":2})";
  return text + "]}}";
}

// Each ref is a full copy: a short body naming one large object many times
// must not grow into gigabytes (a picture upload is exactly such an object).
TEST(EnvelopeReader, RefsMayNotCopyMuchMoreThanTheJsonCarries) {
  // This value is 614400 characters. One ref, two copies in total, is accepted.
  const std::string grande(600 * 1024, 'x');

  auto lista = read_parametros(parametro_with_refs(grande, 1));
  ASSERT_EQ(lista->FListaParametro.size(), 2u);
  EXPECT_EQ(lista->FListaParametro[1]->FValor, grande);

  // Fifty refs to a one-character value are accepted, giving 51 elements. What matters is how much
  // is copied, not how many refs there are.
  EXPECT_EQ(read_parametros(parametro_with_refs("x", 50))->FListaParametro.size(), 51u);

  try {
    // Three refs to the large value must be rejected with a ConversionError whose message contains
    // "copiam mais".
    read_parametros(parametro_with_refs(grande, 3));
    FAIL() << "three copies of a 600 KiB text accepted";
  } catch (const ConversionError& error) {
    EXPECT_NE(std::string(error.what()).find("copiam mais"), std::string::npos) << error.what();
  }
}

// One rejection case: a test name, the JSON text and a fragment the error message must contain.
struct Rejected {
  const char* name;
  const char* json;
  const char* message_part;
};

// gtest calls this PrintTo to show a failing parameter by its name instead of dumping its bytes.
void PrintTo(const Rejected& rejected, std::ostream* out) { *out << rejected.name; }

class EnvelopeRejection : public testing::TestWithParam<Rejected> {};

// Reaching FAIL means the reader accepted the text. Any exception other than ConversionError
// escapes and also fails the test.
TEST_P(EnvelopeRejection, FailsWithAConversionError) {
  try {
    read_parametros(GetParam().json);
    FAIL() << "accepted: " << GetParam().json;
  } catch (const ConversionError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message_part), std::string::npos)
        << error.what();
  }
}

// The name generator turns each case's name into its test name, so names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    EnvelopeReader, EnvelopeRejection,
    testing::Values(
        Rejected{"RootIsAnArray", R"([1,2])", "não é um objeto"},
        Rejected{"RootIsAText", R"("utParametro.TListaParametro")", "não é um objeto"},
        Rejected{"UnknownType",
                 R"({"type":"utParametro.TListaParametro","id":1,"fields":{"FListaParametro":[
                   {"type":"utNada.TNada","id":2,"fields":{}}]}})",
                 "utNada.TNada"},
        Rejected{"RootOfTheElementClass",
                 R"({"type":"utParametro.TParametro","id":1,"fields":{"FChave":"A"}})",
                 "esperado \"utParametro.TListaParametro\""},
        Rejected{"RootOfAnotherUnit",
                 R"({"type":"utCliente.TListaCliente","id":1,"fields":{"FListaCliente":null}})",
                 "utCliente.TListaCliente"},
        Rejected{"FieldTheClassLacks",
                 R"({"type":"utParametro.TListaParametro","id":1,"fields":{"FListaParametro":[
                   {"type":"utParametro.TParametro","id":2,"fields":{"FDescricao":"x"}}]}})",
                 "não tem o campo \"FDescricao\""},
        Rejected{"RefToAnUnknownId",
                 R"({"type":"utParametro.TListaParametro","id":1,"fields":{"FListaParametro":[
                   {"type":"utParametro.TParametro","ref":9}]}})",
                 "\"ref\" 9"},
        Rejected{"RefToTheContainingObject",
                 R"({"type":"utParametro.TListaParametro","id":1,"fields":{"FListaParametro":[
                   {"type":"utParametro.TListaParametro","ref":1}]}})",
                 "o contém"},
        Rejected{"ElementOfTheWrongClass",
                 R"({"type":"utParametro.TListaParametro","id":1,"fields":{"FListaParametro":[
                   {"type":"utParametro.TListaParametro","id":2,"fields":{}}]}})",
                 "esperada \"utParametro.TParametro\""},
        Rejected{"ObjectWithoutIdOrRef", R"({"type":"utParametro.TListaParametro","fields":{}})",
                 "nem \"ref\""},
        Rejected{
            "ArrayFieldGivenAText",
            R"({"type":"utParametro.TListaParametro","id":1,"fields":{"FListaParametro":"x"}})",
            "espera uma lista"},
        Rejected{"TextFieldGivenAnObject",
                 R"({"type":"utParametro.TListaParametro","id":1,"fields":{"FListaParametro":[
                   {"type":"utParametro.TParametro","id":2,"fields":{"FChave":{}}}]}})",
                 "espera um texto"},
        Rejected{
            "ElementThatIsNotAnObject",
            R"({"type":"utParametro.TListaParametro","id":1,"fields":{"FListaParametro":[3]}})",
            "não é um objeto"},
        Rejected{"FieldsThatAreNotAnObject",
                 R"({"type":"utParametro.TListaParametro","id":1,"fields":[]})",
                 "não é um objeto"}),
    [](const testing::TestParamInfo<Rejected>& info) { return std::string(info.param.name); });

}  // namespace
