// The log lines of every published list, in one table: the count line, the
// line of each row, the closing line and its dashes. Runs each list through
// the published method list against the stand-in's demo data, at whatever
// second the test runs; no list is left out.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "remote/method_registry.h"
#include "services/published_methods.h"
#include "support/fake_call_context.h"
#include "support/published_call.h"
#include "support/temporary_folder.h"

namespace {

// One row of the table. Every row feeds ListLogLines in row mode, and only rows with a non-empty
// count_arguments also feed CountLogLines. That is 15 of the 24 rows; the five GetListaDadosBasico
// rows, both GetListaParametro rows, GetListaDinamico and GetListaHistorico_Itens have none.
struct ListLines {
  const char* method;
  remote::ArgumentValues count_arguments;  // empty: the list has no count mode
  remote::ArgumentValues row_arguments;
  // Spliced unescaped into the regular expression "Preparando para receber <count_words>\. Total:
  // [0-9]+", so any regex sign in it counts as one. The empty values sit only in rows without a
  // count mode, which never reach that test.
  const char* count_words;
  const char* row_line;  // a regular expression for the line of each row
  // The second-to-last line must be exactly this text followed by " - Processo Finalizado.".
  const char* entity;
  // The last line must be exactly this many '-' characters: 28 for most lists, 30 for
  // GetListaProduto and GetListaServico.
  std::size_t dashes;
  const char* variant = nullptr;  // tells apart two rows of one method in the test names
  // A call the device makes first in the same session, when the list depends
  // on it (empty: none).
  const char* first_method = nullptr;
  // Passed to first_method and ignored while first_method is null.
  remote::ArgumentValues first_arguments = {};
  // The database's clock for the call ("YYYY-MM-DD HH:MI:SS"; empty: now):
  // the stand-in's SYSDATE follows the session's SET timestamp.
  const char* moment = nullptr;
};

// Gives the method name alone or method_variant, for example "GetListaDadosBasico_end_of_hour".
// Rows that share a method need distinct variants, because gtest rejects duplicate parameter names
// within one instantiation.
std::string case_name(const ListLines& list) {
  return list.variant ? std::string(list.method) + "_" + list.variant : std::string(list.method);
}

// gtest calls this to print a failing parameter, so a failure names the row instead of dumping the
// struct's bytes.
void PrintTo(const ListLines& list, std::ostream* out) { *out << case_name(list); }

// Operator 1 of the demo data has customers, a catalogue, service indices and
// an order history. GetListaHistorico_Itens lists what the session's last
// history download sent, so the history comes first there.
// clang-format off
const ListLines kLists[] = {
    {"GetListaCliente", {"", "1", "T", 0, 0}, {"", "1", "I", 1, 3},
     "produtos", "Obtendo Cliente: .+", "Cliente", 28},
    {"GetListaOperador", {"", "", "T", 0, 0}, {"", "", "I", 1, 2},
     "operador", "Obtendo Operador: .+", "Operador", 28},
    {"GetListaModulo", {"", "", "T", 0, 0}, {"", "", "I", 1, 2},
     "módulos", "Obtendo Módulo: .+", "Módulos", 28},
    {"GetListaDadosBasico", {}, {"", "1"},
     "", "Obtendo dados básico", "Dados básicos", 28},
    {"GetListaDadosBasico", {}, {"", "1"},
     "", "Obtendo dados básico", "Dados básicos", 28, "seconds_below_40", nullptr, {}, "2026-03-10 10:15:39"},
    {"GetListaDadosBasico", {}, {"", "1"},
     "", "Obtendo dados básico", "Dados básicos", 28, "end_of_hour", nullptr, {}, "2026-03-10 10:58:45"},
    {"GetListaDadosBasico", {}, {"", "1"},
     "", "Obtendo dados básico", "Dados básicos", 28, "end_of_month", nullptr, {}, "2026-04-30 23:59:59"},
    {"GetListaDadosBasico", {}, {"", "1"},
     "", "Obtendo dados básico", "Dados básicos", 28, "end_of_year", nullptr, {}, "2026-12-31 23:57:12"},
    {"GetListaParametro", {}, {"LOGISTICA"},
     "", "Obtendo parâmetro: .*", "Parâmetro", 28, "LOGISTICA"},
    {"GetListaParametro", {}, {"RESTAURANTE"},
     "", "Obtendo parâmetro: .*", "Parâmetro", 28, "RESTAURANTE"},
    {"GetListaDinamico", {}, {"", ""},
     "", "Obtendo campos dinâmicos para venda", "Campos dinâmicos", 28},
    {"GetListaProduto", {"", "1", "T", 0, 0}, {"", "1", "", 0, 0},
     "produtos", "Obtendo Produto: .+", "Produto", 30},
    {"GetListaGrupo_Produto", {"", "1", "T", 0, 0}, {"", "1", "", 0, 0},
     "grupo", "Obtendo grupo: .+", "Atualização de grupo de produto", 28},
    {"GetListaImagem_Produto", {"1", "T", 0, 0}, {"1", "", 0, 0},
     "imagens", "[0-9]+ - Obtendo imagem: .+ do produto: [0-9]+", "Atualização de imagens de produto", 28},
    {"GetListaCodigo_Barra", {"", "", "T", 0, 0}, {"", "", "", 0, 0},
     "código de barra", "Obtendo código de barra: .+", "Código de barra", 28},
    {"GetListaServico", {"", "1", "T", 0, 0}, {"", "1", "", 0, 0},
     "serviços", "Obtendo serviço: .+", "Produto", 30},
    {"GetListaTabela_Preco", {"", "1", "T", 0, 0}, {"", "1", "I", 1, 2},
     "tabela de preço", "Obtendo tabela de preço: .+", "Tabela de preço", 28},
    {"GetListaEscalonado", {"", "1", "T", 0, 0}, {"", "1", "I", 1, 2},
     "escalonado", "Obtendo produto escalonado: .+", "Produtos escalonados", 28},
    {"GetListaEstoque", {"", "1", "T", 0, 0}, {"", "1", "I", 1, 2},
     "estoque", "Obtendo estoque do produto: .+", "Atualização de estoque", 28},
    {"GetListaPagamento", {"", "1", "T", 0, 0}, {"", "1", "I", 1, 2},
     "pagamento", "Obtendo Pagamento - Cliente: .* - Forma: .* - Tipo: .*", "Pagamentos", 28},
    {"GetListaContratoProduto", {"", "1", "T", 0, 0}, {"", "1", "I", 1, 2},
     "contrato", "Obtendo Contrato - Cliente: .+ - Item: .+", "Contratos", 28},
    {"GetListaStatusCancela", {"", "1", "T", 0, 0}, {"", "1", "I", 1, 2},
     "status de cancelamento", "Obtendo status de cancelamento: .+", "Status de cancelamento", 28},
    {"GetListaHistorico_Pedido", {"", "1", "null", "T", 0, 0}, {"", "1", "null", "I", 1, 2},
     "histórico", "Obtendo histórico de pedido: .+ - .+", "Historico de pedidos", 28},
    {"GetListaHistorico_Itens", {}, {"", "1", "null"},
     "", "Tipo: .+ - Código: .+", "Atualização de histórico de itens de pedido", 28, nullptr,
     "GetListaHistorico_Pedido", {"", "1", "null", "", 0, 0}},
};
// clang-format on

std::vector<ListLines> with_count_mode() {
  // Keeps only rows that have a count mode, so CountLogLines never calls a list with empty count
  // arguments.
  std::vector<ListLines> lists;
  for (const ListLines& list : kLists) {
    if (!list.count_arguments.empty()) lists.push_back(list);
  }
  return lists;
}

// Name generator for both instantiations; it reuses case_name so the test names and the printed
// parameters agree.
std::string method_name(const testing::TestParamInfo<ListLines>& info) {
  return case_name(info.param);
}

// Each test gets a fresh registry, context and temporary folder, and the constructor registers
// every published method. Members are built in declaration order and destroyed in reverse, so
// home_ exists before context_ is pointed at it and outlives it.
class ListLogLines : public testing::TestWithParam<ListLines> {
 protected:
  ListLogLines() {
    services::register_published_methods(registry_);
    context_.mutable_options().program_folder = home_.path();
  }
  // The order matters. The clock is set first so that first_method and the listed call see the
  // same moment. first_method runs before clear_lines, so only the listed call's own log lines
  // remain for lines_matching and expect_closing_lines. The first call's reply is discarded.
  boost::json::value call(const remote::ArgumentValues& arguments) {
    // With a null moment the connection's clock is left as it is, so the call runs at the current
    // second.
    if (GetParam().moment) {
      context_.connection().execute("SET timestamp = UNIX_TIMESTAMP('" +
                                    std::string(GetParam().moment) + "')");
    }
    if (GetParam().first_method) {
      test_support::call_published(registry_, context_, GetParam().first_method,
                                   GetParam().first_arguments);
    }
    context_.clear_lines();
    return test_support::call_published(registry_, context_, GetParam().method, arguments);
  }
  // Checks only the final two lines, so any lines the call logs before them are not constrained
  // here.
  void expect_closing_lines() {
    const auto& lines = context_.lines();
    // Guards the lines.size() - 2 index, which would wrap around for fewer than two lines. A
    // failed ASSERT returns only from this helper, and the calling test goes on.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], std::string(GetParam().entity) + " - Processo Finalizado.");
    EXPECT_EQ(lines.back(), std::string(GetParam().dashes, '-'));
  }
  // std::regex_match must match the whole line, so "Obtendo Cliente: .+" does not count a line
  // with text before "Obtendo". The expression is compiled once per call.
  std::size_t lines_matching(const std::string& pattern) const {
    const std::regex expression(pattern);
    return static_cast<std::size_t>(
        std::count_if(context_.lines().begin(), context_.lines().end(),
                      [&](const std::string& line) { return std::regex_match(line, expression); }));
  }
  // Size of the array held in the first member of the reply's "fields" object; {"fields":
  // {"FListaCliente": [a, b, c]}} gives 3. boost::json's at and as_* throw if the reply has
  // another shape, and callers assert that the reply is not null first.
  static std::size_t elements(const boost::json::value& lista) {
    return lista.at("fields").as_object().begin()->value().as_array().size();
  }

  test_support::TemporaryFolder home_;
  test_support::FakeCallContext context_;
  remote::MethodRegistry registry_;
};

// An empty subclass, so the same fixture can be instantiated with with_count_mode() apart from the
// full table.
class CountLogLines : public ListLogLines {};

TEST_P(CountLogLines, CountModeLogsTheTotalThenTheClosingLines) {
  const boost::json::value lista = call(GetParam().count_arguments);
  ASSERT_FALSE(lista.is_null());
  // The dot before Total is escaped so that it matches only a literal period, and exactly one line
  // may match.
  EXPECT_EQ(lines_matching("Preparando para receber " + std::string(GetParam().count_words) +
                           "\\. Total: [0-9]+"),
            1u);
  expect_closing_lines();
}

TEST_P(ListLogLines, RowModeLogsOneLinePerRowThenTheClosingLines) {
  const boost::json::value lista = call(GetParam().row_arguments);
  ASSERT_FALSE(lista.is_null()) << "the demo data has rows for " << GetParam().method;
  // Each row of the reply must log exactly one matching line.
  EXPECT_EQ(lines_matching(GetParam().row_line), elements(lista));
  // Without this, a reply of zero rows with zero matching lines would pass the equality above.
  EXPECT_GE(elements(lista), 1u);
  expect_closing_lines();
}

TEST(ListLogLinesTable, HasEveryPublishedList) {
  remote::MethodRegistry registry;
  services::register_published_methods(registry);
  std::size_t lists = 0;
  for (const auto& method : registry.methods()) {
    const std::string& name = method->signature.name;
    // rfind with position 0 can only find a match that starts at 0, so this is a prefix test for
    // "GetLista".
    if (name.rfind("GetLista", 0) != 0) continue;
    ++lists;
    EXPECT_TRUE(std::any_of(std::begin(kLists), std::end(kLists),
                            [&](const ListLines& list) { return name == list.method; }))
        << name << " has no row in the table";
  }
  // Keeps the loop from passing vacuously if the registry registered no lists at all.
  EXPECT_GE(lists, 19u);
}

INSTANTIATE_TEST_SUITE_P(EveryList, ListLogLines, testing::ValuesIn(kLists), method_name);
INSTANTIATE_TEST_SUITE_P(EveryList, CountLogLines, testing::ValuesIn(with_count_mode()),
                         method_name);

}  // namespace
