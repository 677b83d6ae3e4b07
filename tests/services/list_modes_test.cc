// The modes of every published list, in one table: the count, a window, the
// whole list and a window past the end, through the published method list
// against the stand-in's demo data. A list without modes says so, and a list
// published without a row here fails the suite.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "remote/method_registry.h"
#include "services/published_methods.h"
#include "support/fake_call_context.h"
#include "support/published_call.h"
#include "support/temporary_folder.h"

namespace {

struct ListModes {
  const char* method;
  // The arguments before vTipo, vInicio and vFim; a list without modes has
  // no such arguments and is not called here.
  remote::ArgumentValues leading;
  bool modes = true;
  const char* count_field = "FQtd_Registro";
  // A field that only a window fills, left out when a window is compared
  // with the whole list.
  const char* window_only = "";
};

void PrintTo(const ListModes& list, std::ostream* out) { *out << list.method; }

// Operator 1 of the demo data has rows in every list with modes (its picture
// list one: its window past the first row is nil).
// clang-format off
const ListModes kLists[] = {
    {"GetListaCliente", {"", "1"}},
    {"GetListaOperador", {"", ""}, true, "FQtd_Registro", "FAo_Ambiental"},
    {"GetListaModulo", {"", ""}},
    {"GetListaParametro", {}, false},
    {"GetListaDinamico", {}, false},
    {"GetListaDadosBasico", {}, false},
    {"GetListaProduto", {"", "1"}},
    {"GetListaGrupo_Produto", {"", "1"}},
    {"GetListaImagem_Produto", {"1"}, true, "FQtd_Imagem"},
    {"GetListaCodigo_Barra", {"", ""}},
    {"GetListaServico", {"", "1"}},
    {"GetListaTabela_Preco", {"", "1"}},
    {"GetListaEscalonado", {"", "1"}},
    {"GetListaEstoque", {"", "1"}},
    {"GetListaPagamento", {"", "1"}},
    {"GetListaContratoProduto", {"", "1"}},
    {"GetListaStatusCancela", {"", "1"}},
    {"GetListaHistorico_Pedido", {"", "1", "null"}},
    {"GetListaHistorico_Itens", {}, false},
};
// clang-format on

const ListModes* row_of(const std::string& method) {
  for (const ListModes& list : kLists) {
    if (method == list.method) return &list;
  }
  return nullptr;
}

std::vector<ListModes> with_modes() {
  std::vector<ListModes> lists;
  for (const ListModes& list : kLists) {
    if (list.modes) lists.push_back(list);
  }
  return lists;
}

// A value without the envelope's object numbers ("id"), which count the
// objects of one reply and so differ between a window and the whole list,
// and without the member `left_out` (none when empty).
boost::json::value without(const boost::json::value& value, std::string_view left_out) {
  if (value.is_object()) {
    boost::json::object copy;
    for (const auto& [key, member] : value.as_object()) {
      if (key != "id" && key != left_out) copy[key] = without(member, left_out);
    }
    return copy;
  }
  if (value.is_array()) {
    boost::json::array copy;
    for (const boost::json::value& item : value.as_array()) copy.push_back(without(item, left_out));
    return copy;
  }
  return value;
}

class EveryListMode : public testing::TestWithParam<ListModes> {
 protected:
  EveryListMode() {
    services::register_published_methods(registry_);
    context_.mutable_options().program_folder = home_.path();
  }
  // The elements of one call in `vTipo`, `vInicio`, `vFim` (none for nil),
  // without their object numbers and the row's window-only field.
  std::vector<boost::json::value> elements(const char* vTipo, int vInicio, int vFim) {
    remote::ArgumentValues arguments = GetParam().leading;
    arguments.insert(arguments.end(), {vTipo, vInicio, vFim});
    const boost::json::value lista =
        test_support::call_published(registry_, context_, GetParam().method, arguments);
    std::vector<boost::json::value> found;
    if (lista.is_null()) return found;
    for (const boost::json::value& item :
         lista.at("fields").as_object().begin()->value().as_array()) {
      found.push_back(without(item, GetParam().window_only));
    }
    EXPECT_FALSE(found.empty()) << "an empty list travels as nil";
    return found;
  }

  test_support::TemporaryFolder home_;
  test_support::FakeCallContext context_;
  remote::MethodRegistry registry_;
};

TEST_P(EveryListMode, CountWindowWholeListAndPastTheEnd) {
  const std::vector<boost::json::value> all = elements("", 0, 0);
  ASSERT_GE(all.size(), 1u) << "the demo data has rows for " << GetParam().method;

  const std::vector<boost::json::value> count = elements("T", 0, 0);
  ASSERT_EQ(count.size(), 1u);
  EXPECT_EQ(count[0].at("fields").at(GetParam().count_field).as_string(),
            std::to_string(all.size()));

  const std::vector<boost::json::value> window = elements("I", 2, 3);
  ASSERT_EQ(window.size(), std::min<std::size_t>(2, all.size() - 1));
  for (std::size_t i = 0; i < window.size(); ++i) {
    EXPECT_EQ(window[i], all[i + 1]) << "row " << i + 2;
  }

  const int end = static_cast<int>(all.size());
  EXPECT_TRUE(elements("I", end + 1, end + 5).empty());
  EXPECT_EQ(elements("I", end, end + 5).size(), 1u) << "the last row alone";
}

INSTANTIATE_TEST_SUITE_P(EveryList, EveryListMode, testing::ValuesIn(with_modes()),
                         [](const testing::TestParamInfo<ListModes>& info) {
                           return std::string(info.param.method);
                         });

// A list said to have no modes is published without vTipo, vInicio and vFim,
// and every published list is in the table.
TEST(ListModesTable, NamesEveryPublishedListAndItsModes) {
  remote::MethodRegistry registry;
  services::register_published_methods(registry);
  std::size_t lists = 0;
  for (const auto& method : registry.methods()) {
    const std::string& name = method->signature.name;
    if (!name.starts_with("GetLista")) continue;
    ++lists;
    const ListModes* row = row_of(name);
    ASSERT_NE(row, nullptr) << name << " has no row in the modes table";
    bool has_vtipo = false;
    for (const remote::Parameter& parameter : method->signature.parameters) {
      has_vtipo = has_vtipo || parameter.name == "vTipo";
    }
    EXPECT_EQ(has_vtipo, row->modes) << name;
    if (row->modes) {
      EXPECT_EQ(method->signature.parameters.size(), row->leading.size() + 3) << name;
    }
  }
  EXPECT_EQ(lists, std::size(kLists)) << "a row for a list that is not published";
}

}  // namespace
