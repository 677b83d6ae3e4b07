/*
 * Tests services::add_list, which publishes one list function in a remote::MethodRegistry under
 * two names built from the given name: GetLista plus the name, answering a transfer object, and
 * GetJSONLista plus the name, answering JSON. Without an argument list the function must take the
 * five standard arguments. Otherwise a list of remote::arg descriptors is given, and it must fit
 * the function's parameters. Calls go through test_support::call_published, which returns the JSON
 * a client would see for either variant.
 */
#include "services/common/list_methods.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "remote/method_registry.h"
#include "support/fake_call_context.h"
#include "support/published_call.h"
#include "transfer/ut_modulo.h"

namespace {

using transfer::TListaModulo;

// A list method without a database: as many modules as vInicio says, nil for
// none, and the arguments it received in the first element.
std::unique_ptr<TListaModulo> GetListaTeste(remote::CallContext&, const std::string& vData,
                                            const std::string& vCd_Operador,
                                            const std::string& vTipo, int vInicio, int vFim) {
  // vInicio of zero gives null, so the tests can see how both published names answer when there is
  // no list.
  if (vInicio == 0) return nullptr;
  auto lista = std::make_unique<TListaModulo>();
  for (int i = 0; i < vInicio; ++i) {
    auto modulo = std::make_unique<transfer::TModulo>();
    // Each element's description joins the received arguments with "|". For ("d", "o", "I", 2, 9)
    // there are two elements, each with "d|o|I|9".
    modulo->FDescricao = vData + "|" + vCd_Operador + "|" + vTipo + "|" + std::to_string(vFim);
    lista->FListaModulo.push_back(std::move(modulo));
  }
  return lista;
}

std::unique_ptr<TListaModulo> GetListaUmArgumento(remote::CallContext&,
                                                  const std::string& vModulo) {
  auto lista = std::make_unique<TListaModulo>();
  lista->FListaModulo.push_back(std::make_unique<transfer::TModulo>());
  lista->FListaModulo[0]->FCd_Modulo = vModulo;
  return lista;
}

class ListMethods : public testing::Test {
 protected:
  // Registering in the constructor gives every test a fresh registry with both pairs already
  // published.
  ListMethods() {
    services::add_list<&GetListaTeste>(registry_, "Teste");
    services::add_list<&GetListaUmArgumento>(registry_, "UmArgumento",
                                             {remote::arg::text("vModulo")});
  }
  boost::json::value call(const char* name, remote::ArgumentValues arguments) {
    return test_support::call_published(registry_, context_, name, std::move(arguments));
  }

  remote::MethodRegistry registry_;
  test_support::FakeCallContext context_;
};

TEST_F(ListMethods, OneLinePublishesTheListAndItsTwinWithTheStandardArguments) {
  for (const char* name : {"GetListaTeste", "GetJSONListaTeste"}) {
    const remote::PublishedMethod* method = registry_.find(name);
    ASSERT_NE(method, nullptr) << name;
    std::vector<std::string> arguments;
    for (const remote::Parameter& parameter : method->signature.parameters)
      arguments.push_back(parameter.name);
    EXPECT_EQ(arguments,
              (std::vector<std::string>{"vData", "vCd_Operador", "vTipo", "vInicio", "vFim"}));
  }
  EXPECT_EQ(registry_.find("GetListaTeste")->signature.result, remote::ResultKind::Transfer);
  EXPECT_EQ(registry_.find("GetJSONListaTeste")->signature.result, remote::ResultKind::Json);
}

TEST_F(ListMethods, BothAnswerTheSameEnvelopeAndNullForNil) {
  // The transfer and JSON variants must give equal JSON. The envelope has a "type" naming the unit
  // and class, and a "fields" object holding the list.
  const boost::json::value lista = call("GetListaTeste", {"d", "o", "I", 2, 9});
  EXPECT_EQ(lista, call("GetJSONListaTeste", {"d", "o", "I", 2, 9}));
  EXPECT_EQ(lista.at("type"), "utModulo.TListaModulo");
  EXPECT_EQ(lista.at("fields").at("FListaModulo").at(1).at("fields").at("FDescricao"), "d|o|I|9");
  // A null list comes out as JSON null from both names rather than an empty envelope.
  EXPECT_TRUE(call("GetListaTeste", {"d", "o", "I", 0, 0}).is_null());
  EXPECT_TRUE(call("GetJSONListaTeste", {"d", "o", "I", 0, 0}).is_null());
}

TEST_F(ListMethods, OtherArgumentListsAreDeclaredOnTheSameLine) {
  EXPECT_EQ(registry_.find("GetJSONListaUmArgumento")->signature.parameters.size(), 1u);
  // The one declared text argument reaches vModulo unchanged and comes back in FCd_Modulo.
  EXPECT_EQ(call("GetJSONListaUmArgumento", {"LOGISTICA"})
                .at("fields")
                .at("FListaModulo")
                .at(0)
                .at("fields")
                .at("FCd_Modulo"),
            "LOGISTICA");
}

// A fresh registry is used so that only the argument mismatch can cause the first refusal: without
// a list, the five standard arguments are assumed and do not fit a one-argument function.
TEST_F(ListMethods, ArgumentsThatDoNotFitTheMethodAreRefusedAtRegistration) {
  remote::MethodRegistry registry;
  EXPECT_THROW(services::add_list<&GetListaUmArgumento>(registry, "Errada"), std::invalid_argument);
  // registry_ already holds Teste from the constructor, so registering the same name again must
  // fail.
  EXPECT_THROW(services::add_list<&GetListaTeste>(registry_, "Teste"), std::invalid_argument)
      << "a name already taken";
}

}  // namespace
