/*
 * Checks that registering the sales methods publishes a callable GerarPDF that returns a stream,
 * with four text inputs and then Size as a 64-bit integer out parameter, in that order.
 */
#include <gtest/gtest.h>

#include "remote/method_registry.h"
#include "services/sales/sales_methods.h"

namespace {

// GerarPDF as the devices know it: four texts in, Size out, a stream back.
TEST(SalesRegistrationTest, PublishesGerarPdfWithItsSignature) {
  remote::MethodRegistry registry;
  ASSERT_NO_THROW(services::sales::register_sales_methods(registry));
  const remote::PublishedMethod* method = registry.find("GerarPDF");
  ASSERT_NE(method, nullptr);
  EXPECT_TRUE(method->callable());
  EXPECT_EQ(method->signature.result, remote::ResultKind::Stream);
  const std::vector<std::tuple<std::string, remote::ArgKind, bool>> expected = {
      {"vTipoPedido", remote::ArgKind::Text, false}, {"vCodigo", remote::ArgKind::Text, false},
      {"vTipoRelatorio", remote::ArgKind::Text, false}, {"vOperador", remote::ArgKind::Text, false},
      {"Size", remote::ArgKind::Int64, true}};
  ASSERT_EQ(method->signature.parameters.size(), expected.size());
  // Name, kind and out flag are compared as one tuple per position, so a parameter that is moved
  // or retyped fails at its own index.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const remote::Parameter& parameter = method->signature.parameters[i];
    EXPECT_EQ(std::tie(parameter.name, parameter.kind, parameter.out), expected[i]) << i;
  }
}

}  // namespace
