// Marshalling 10,000 customers (two addresses and one contact each) to JSON
// text, against Boost.JSON serialising the same envelope as a ready-made value.
// The goal is a ratio of at most 1.5 between BM_ClienteToJSONText and
// BM_SerializeReadyValue.

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include "transfer/envelope_writer.h"
#include "transfer/ut_cliente.h"

namespace {

constexpr int kClientes = 10000;

std::unique_ptr<transfer::TListaCliente> make_clientes() {
  auto lista = std::make_unique<transfer::TListaCliente>();
  for (int i = 1; i <= kClientes; ++i) {
    const std::string codigo = std::to_string(100000 + i);
    auto cliente = std::make_unique<transfer::TCliente>();
    cliente->FCd_Cliente = codigo;
    cliente->FCd_Categoria = "1";
    cliente->FDs_Categoria = "Revenda";
    cliente->FNome_Cliente = "Cliente Número " + codigo;
    cliente->FApelido = "Apelido " + codigo;
    cliente->FCPF = "123456" + codigo;
    cliente->FTelefone = "1130000000";
    cliente->FCelular = "11990000000";
    cliente->FEmail = "cliente" + codigo + "@exemplo.com.br";
    cliente->FConsumidorFinal = "N";
    cliente->FTabela_Preco = "1";
    cliente->FLimite_Desconto = "5,5";
    for (int n = 1; n <= 2; ++n) {
      auto endereco = std::make_unique<transfer::TEnderecoCliente>();
      endereco->FCd_Endereco = codigo + std::to_string(n);
      endereco->FCd_Cliente = codigo;
      endereco->FDs_Endereco = "Rua das Flores, " + std::to_string(n * 10);
      endereco->FBairro = "Centro";
      endereco->FCidade = "São Paulo";
      endereco->FCEP = "01000-000";
      endereco->FEstado = "SP";
      endereco->FPonto_Ref = "Próximo à praça";
      endereco->FTp_Endereco = "2";
      endereco->FDs_Tipo_Endereco = "Entrega";
      cliente->FEnderecoCliente.push_back(std::move(endereco));
    }
    auto contato = std::make_unique<transfer::TContatoCliente>();
    contato->FCd_Contato = codigo + "9";
    contato->FCd_Cliente = codigo;
    contato->FNo_Contato = "Contato " + codigo;
    contato->FTelefone = "1133334444";
    contato->FRamal = "21";
    contato->FEmail = "contato" + codigo + "@exemplo.com.br";
    cliente->FContatoCliente.push_back(std::move(contato));
    lista->FListaCliente.push_back(std::move(cliente));
  }
  return lista;
}

const transfer::TListaCliente& clientes() {
  static const auto lista = make_clientes();
  return *lista;
}

void BM_ClienteToJSONText(benchmark::State& state) {
  const auto& lista = clientes();
  for (auto _ : state) {
    std::string text = transfer::to_json_text(&lista);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_ClienteToJSONText)->Unit(benchmark::kMillisecond);

void BM_ClienteToJSONValueThenSerialize(benchmark::State& state) {
  const auto& lista = clientes();
  for (auto _ : state) {
    std::string text = boost::json::serialize(transfer::ClienteToJSON(&lista));
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_ClienteToJSONValueThenSerialize)->Unit(benchmark::kMillisecond);

void BM_SerializeReadyValue(benchmark::State& state) {
  const boost::json::value ready = transfer::ClienteToJSON(&clientes());
  for (auto _ : state) {
    std::string text = boost::json::serialize(ready);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_SerializeReadyValue)->Unit(benchmark::kMillisecond);

}  // namespace
