/*
 * Checks that the catalogue and files services publish each listed method in the registry with a
 * handler and with the expected number of parameters. A registration error fails the test through
 * the `ASSERT_NO_THROW` calls before any lookup.
 */
#include <gtest/gtest.h>

#include "remote/method_registry.h"
#include "services/catalog/catalog_methods.h"
#include "services/files/files_methods.h"

namespace {

// Registration checks every handler against its declaration, so a wrong
// argument list shows here rather than on a device.
TEST(PhotoAndCatalogRegistrationTest, PublishesEveryMethodWithItsArguments) {
  remote::MethodRegistry registry;
  ASSERT_NO_THROW(services::catalog::register_catalog_methods(registry));
  ASSERT_NO_THROW(services::files::register_files_methods(registry));
  struct Expected {
    const char* name;
    std::size_t arguments;
  };
  // The two picture lists take four arguments and every other list five. `RemoveArquivo` and
  // `SincronizarFotos` take one.
  for (const Expected& method :
       {Expected{"GetListaProduto", 5}, Expected{"GetJSONListaProduto", 5}, Expected{"GetListaGrupo_Produto", 5},
        Expected{"GetJSONListaGrupo_Produto", 5}, Expected{"GetListaImagem_Produto", 4},
        Expected{"GetJSONListaImagem_Produto", 4}, Expected{"GetListaCodigo_Barra", 5},
        Expected{"GetJSONListaCodigo_Barra", 5}, Expected{"GetListaServico", 5}, Expected{"GetJSONListaServico", 5},
        Expected{"RemoveArquivo", 1}, Expected{"SincronizarFotos", 1}}) {
    const remote::PublishedMethod* published = registry.find(method.name);
    ASSERT_NE(published, nullptr) << method.name;
    // `callable()` fails for a name that is published without a handler.
    EXPECT_TRUE(published->callable()) << method.name;
    EXPECT_EQ(published->signature.parameters.size(), method.arguments) << method.name;
  }
}

}  // namespace
