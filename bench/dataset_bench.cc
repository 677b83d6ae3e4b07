// Encoding a named query's result as the dataset container: 10,000 and
// 100,000 rows of 10 mixed columns, generated one at a time as a database
// cursor would hand them over. Reports the encoded size and the peak of the
// memory held while encoding (operator new; zlib's own state of about
// 256 KiB comes on top). The writer's promise: one copy of the encoded bytes,
// so peak_heap stays close to the reply's size.
//
// BM_WholeStreamReference builds the storage stream in memory and compresses
// it in one call, the way it would be done without streaming: its peak shows
// what the streaming writer saves (it stops at the compressed bytes, before
// any Base64).

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <stdexcept>

#include "dataset/chunked_text.h"
#include "dataset/container_writer.h"
#include "dataset/storage_writer.h"
#include "dataset_reader.h"
#include "heap_counter.h"

namespace {

using dataset::DataType;

dataset::Column make_column(const char* name, DataType type, int size = 0, int precision = 0,
                            int scale = 0) {
  dataset::Column column;
  column.name = name;
  column.type = type;
  column.size = size;
  column.precision = precision;
  column.scale = scale;
  return column;
}

// Rows made on demand: an order history line with a few NULLs.
class GeneratedRows : public dataset::RowCursor {
 public:
  explicit GeneratedRows(int rows) : rows_(rows) {}

  const std::vector<dataset::Column>& columns() const override { return columns_; }

  bool next(std::vector<dataset::Cell>& row) override {
    if (next_ == rows_) return false;
    const int i = next_++;
    row.resize(columns_.size());
    for (auto& cell : row) cell.null = false;
    row[0].integer = i + 1;
    row[1].integer = 1'000'000'000'000LL + i * 7919LL;
    row[2].text = std::to_string(i % 100000) + "." + std::to_string(10 + i % 90);
    row[3].real = i * 0.125;
    row[4].moment = {2024, 1 + i % 12, 1 + i % 28};
    row[5].moment = {2024, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i % 60};
    row[6].text = "Cliente " + std::to_string(i) + " São João da Conceição";
    row[7].text = i % 3 == 0 ? "Florianópolis" : "Ribeirão Preto";
    row[8].text = "Entrega até às 18h; observação número " + std::to_string(i % 977);
    row[9].integer = i % 2;
    row[8].null = i % 7 == 0;
    row[2].null = i % 11 == 0;
    return true;
  }

 private:
  int rows_;
  int next_ = 0;
  std::vector<dataset::Column> columns_ = {
      make_column("NR_PEDIDO", DataType::kInt32),
      make_column("NREG", DataType::kInt64),
      make_column("VL_TOTAL", DataType::kFmtBcd, 0, 15, 2),
      make_column("FATOR", DataType::kDouble),
      make_column("DT_ENTREGA", DataType::kDate),
      make_column("DT_PEDIDO", DataType::kDateTime),
      make_column("NO_CLIENTE", DataType::kWideString, 80),
      make_column("CIDADE", DataType::kWideString, 40),
      make_column("OBSERVACAO", DataType::kWideMemo),
      make_column("ATIVO", DataType::kBoolean),
  };
};

// Before timing: the container must decode to every row.
void check_container(int rows) {
  GeneratedRows cursor(rows);
  dataset_test::ReadContainer read = dataset_test::read_container(dataset::container_text(cursor));
  if (read.storage.table.rows.size() != static_cast<std::size_t>(rows) ||
      read.storage.table.rows.back()[6] !=
          "Cliente " + std::to_string(rows - 1) + " São João da Conceição") {
    throw std::runtime_error("the container does not decode to the generated rows");
  }
}

void BM_EncodeContainer(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  check_container(rows);
  std::size_t size = 0;
  std::size_t peak = 0;
  for (auto _ : state) {
    bench_support::reset_heap_peak();
    const std::size_t before = bench_support::heap_in_use();
    GeneratedRows cursor(rows);
    dataset::ChunkedText text;
    dataset::append_container(text, cursor);
    benchmark::DoNotOptimize(text.blocks().data());
    size = text.size();
    peak = bench_support::heap_peak() - before;
  }
  state.counters["reply_bytes"] = static_cast<double>(size);
  state.counters["peak_heap"] = static_cast<double>(peak);
  state.counters["peak_per_reply_byte"] = static_cast<double>(peak) / static_cast<double>(size);
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncodeContainer)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_WholeStreamReference(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  std::size_t size = 0;
  std::size_t peak = 0;
  for (auto _ : state) {
    bench_support::reset_heap_peak();
    const std::size_t before = bench_support::heap_in_use();
    GeneratedRows cursor(rows);
    std::string stream = dataset::storage_stream(cursor);
    std::string compressed(compressBound(stream.size()), '\0');
    uLongf length = compressed.size();
    if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &length,
                  reinterpret_cast<const Bytef*>(stream.data()), stream.size(),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
      state.SkipWithError("compress2 failed");
      break;
    }
    compressed.resize(length);
    benchmark::DoNotOptimize(compressed.data());
    size = compressed.size();
    peak = bench_support::heap_peak() - before;
  }
  state.counters["compressed_bytes"] = static_cast<double>(size);
  state.counters["peak_heap"] = static_cast<double>(peak);
}
BENCHMARK(BM_WholeStreamReference)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
