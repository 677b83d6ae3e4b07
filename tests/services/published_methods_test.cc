// Every published method with its wire signature, in one table: the names
// and kinds of its arguments in order ("out" in front of an out argument),
// and its result. Registration checks each handler against its declaration,
// so a wrong argument list shows here rather than on a device.

#include <gtest/gtest.h>

#include <string>

#include "remote/method_registry.h"
#include "services/published_methods.h"

namespace {

// One row of the expected table: the published name, the argument list as one string in the exact
// format arguments_of renders, and the result kind.
struct Published {
  const char* name;
  // Each argument as name:kind, kinds T text, I int32, L int64, B Boolean,
  // J JSON, O what cannot travel (the method then refuses remote calls).
  const char* arguments;
  remote::ResultKind result;
};

// clang-format off
const Published kMethods[] = {
    {"FDConnectionAfterConnect", "Sender:O", remote::ResultKind::None},
    {"DSServerModuleCreate", "Sender:O", remote::ResultKind::None},
    {"FormataFone", "Fone:T Area:T", remote::ResultKind::Text},
    {"EchoString", "Value:T", remote::ResultKind::Text},
    {"ReverseString", "Value:T", remote::ResultKind::Text},
    {"MudaSQL", "vSQL:T vOp:T", remote::ResultKind::None},
    {"ProximoCodigo", "vSequence:T", remote::ResultKind::Text},
    {"P_Gera_Log", "vErro:T", remote::ResultKind::None},
    {"Checa_Parametro", "Parametro:T Par_Antigo:B vCDSParametroTela:O", remote::ResultKind::Text},
    {"RemoveArquivo", "vCaminho:T", remote::ResultKind::None},
    {"GerarPDF", "vTipoPedido:T vCodigo:T vTipoRelatorio:T vOperador:T out Size:L", remote::ResultKind::Stream},
    {"RetornaSelect", "vTipo:T vWhere:T vOperador:T vOutrasInformacoes:T vOutrasInformacoes2:T vOutrasInformacoes3:T", remote::ResultKind::Json},
    {"CancelaPedido", "vTipo:T vCodigo:T vSeq:T vStatus:T vOperador:T vObservacao:T", remote::ResultKind::Boolean},
    {"GetJSONListaOperador", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Json},
    {"GetJSONListaModulo", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Json},
    {"GetJSONListaDadosBasico", "vData:T vCd_Operador:T", remote::ResultKind::Json},
    {"GetJSONListaParametro", "vModulo:T", remote::ResultKind::Json},
    {"GetListaOperador", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Transfer},
    {"GetListaModulo", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Transfer},
    {"GetListaDadosBasico", "vData:T vCd_Operador:T", remote::ResultKind::Transfer},
    {"GetListaParametro", "vModulo:T", remote::ResultKind::Transfer},
    {"GetJSONListaCliente", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Json},
    {"GetJSONListaProduto", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Json},
    {"GetJSONListaContratoProduto", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Json},
    {"GetJSONListaEscalonado", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Json},
    {"GetJSONListaPagamento", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Json},
    {"GetJSONListaDinamico", "vData:T vCd_Operador:T", remote::ResultKind::Json},
    {"GetJSONListaEstoque", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Json},
    {"GetJSONListaHistorico_Pedido", "vData:T vCd_Operador:T vCd_Cliente:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Json},
    {"GetJSONListaTabela_Preco", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Json},
    {"GetJSONListaGrupo_Produto", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Json},
    {"GetJSONListaImagem_Produto", "vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Json},
    {"GetJSONListaHistorico_Itens", "vData:T vCd_Operador:T vCd_Cliente:T", remote::ResultKind::Json},
    {"GetJSONListaStatusCancela", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Json},
    {"GetJSONListaServico", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Json},
    {"GetListaCliente", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Transfer},
    {"GetListaProduto", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Transfer},
    {"GetListaContratoProduto", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Transfer},
    {"GetListaEscalonado", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Transfer},
    {"GetListaPagamento", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Transfer},
    {"GetListaDinamico", "vData:T vCd_Operador:T", remote::ResultKind::Transfer},
    {"GetListaEstoque", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Transfer},
    {"GetListaHistorico_Pedido", "vData:T vCd_Operador:T vCd_Cliente:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Transfer},
    {"GetListaTabela_Preco", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Transfer},
    {"GetListaGrupo_Produto", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Transfer},
    {"GetListaImagem_Produto", "vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Transfer},
    {"GetListaHistorico_Itens", "vData:T vCd_Operador:T vCd_Cliente:T", remote::ResultKind::Transfer},
    {"GetListaStatusCancela", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Transfer},
    {"GetListaServico", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Transfer},
    {"SincronizarPedido", "JSONPedido:J out vCodigoRetorno:L", remote::ResultKind::Boolean},
    {"GetJSONListaCodigo_Barra", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Json},
    {"GetListaCodigo_Barra", "vData:T vCd_Operador:T vTipo:T vInicio:I vFim:I", remote::ResultKind::Transfer},
    {"SincronizarFotos", "JSONFotos:J", remote::ResultKind::Boolean},
};
// clang-format on

char kind_letter(remote::ArgKind kind) {
  // Maps each argument kind to its letter in the table. The switch covers every enumerator. '?' is
  // returned only for a value outside them, and no table row contains '?', so such a value always
  // fails the comparison.
  switch (kind) {
    case remote::ArgKind::Text: return 'T';
    case remote::ArgKind::Int32: return 'I';
    case remote::ArgKind::Int64: return 'L';
    case remote::ArgKind::Boolean: return 'B';
    case remote::ArgKind::Json: return 'J';
    case remote::ArgKind::Object: return 'O';
  }
  return '?';
}

// Renders a signature in the table's format. Parameters keep their declared order, are separated
// by single spaces, and each is written as name:letter, with "out " in front of an out argument.
// For example, SincronizarPedido gives "JSONPedido:J out vCodigoRetorno:L", and a method with no
// parameters gives an empty string.
std::string arguments_of(const remote::MethodSignature& signature) {
  std::string text;
  for (const remote::Parameter& parameter : signature.parameters) {
    if (!text.empty()) text += ' ';
    text += (parameter.out ? "out " : "") + parameter.name + ':' + kind_letter(parameter.kind);
  }
  return text;
}

// The registry starts empty, so everything found in it came from register_published_methods. If
// registration throws, the ASSERT ends the test before any lookup runs against a half-filled
// registry.
TEST(PublishedMethods, EveryMethodWithItsArgumentsAndResult) {
  remote::MethodRegistry registry;
  ASSERT_NO_THROW(services::register_published_methods(registry));
  for (const Published& expected : kMethods) {
    SCOPED_TRACE(expected.name);
    // A name missing from the registry stops this row here, labelled by SCOPED_TRACE, instead of
    // dereferencing a null pointer below.
    const remote::PublishedMethod* method = registry.find(expected.name);
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(arguments_of(method->signature), expected.arguments);
    EXPECT_EQ(method->signature.result, expected.result);
    // The expected callability is read off the row text: the method is callable exactly when no
    // argument has kind O. Checa_Parametro, with vCDSParametroTela:O, must refuse remote calls,
    // while EchoString must accept them.
    EXPECT_EQ(method->callable(), std::string(expected.arguments).find(":O") == std::string::npos)
        << "callable exactly when every argument can travel";
  }
  // The lookups above only prove that every table row is registered. Equal counts prove the
  // reverse, so a method registered without a table row fails here.
  EXPECT_EQ(registry.methods().size(), std::size(kMethods))
      << "a published method not in the table";
}

}  // namespace
