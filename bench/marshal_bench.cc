// Marshalling 10,000 customers (two addresses and one contact each) to JSON
// text, against Boost.JSON serialising the same envelope as a ready-made value.
// The goal is a ratio of at most 1.5 between BM_ClienteToJSONText and
// BM_SerializeReadyValue.

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include "cliente_samples.h"
#include "transfer/envelope_writer.h"
#include "transfer/ut_cliente.h"

namespace {

constexpr int kClientes = 10000;

const transfer::TListaCliente& clientes() {
  static const auto lista = transfer_test::sample_clientes(kClientes, 2, 1);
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
    std::string text = boost::json::serialize(transfer::to_json(&lista));
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_ClienteToJSONValueThenSerialize)->Unit(benchmark::kMillisecond);

void BM_SerializeReadyValue(benchmark::State& state) {
  const boost::json::value ready = transfer::to_json(&clientes());
  for (auto _ : state) {
    std::string text = boost::json::serialize(ready);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_SerializeReadyValue)->Unit(benchmark::kMillisecond);

}  // namespace
