// Cost of turning driver number texts into the regional form: runs once per
// numeric cell of every list download.

#include <benchmark/benchmark.h>

#include "db/text_form.h"

namespace {

void BM_DecimalText(benchmark::State& state) {
  const char* samples[] = {"1234.5000", "-0.75", "42", "12345678901234567890", "1E+5"};
  for (auto _ : state) {
    for (const char* sample : samples) benchmark::DoNotOptimize(db::decimal_text(sample));
  }
  state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_DecimalText);

void BM_DateTimeText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(db::date_time_text({2022, 3, 31, 23, 59, 59}));
}
BENCHMARK(BM_DateTimeText);

}  // namespace
