// RetornaSelect against the stand-in: 10,000 and 100,000 rows of 10 mixed
// columns, the server's whole call (device SQL check, read-only transaction
// with its time limit, every row read and encoded into the dataset
// container) against the database's own time for the same statement through
// the same driver (every row fetched and every value read in its typed form).
// Goal: the server's call at most 1.3 times the database's time. The
// arguments: rows, compression level (-1: the compressor's default) and
// compressor (0: zlib, whose default level 6 is what the platform writes;
// 1: ISA-L).
//
// BM_AgainstDatabase measures the goal: the call and the statement alone in
// turns, the fastest of each (on a shared machine both meet the same load).
// BM_RetornaSelect and BM_DatabaseOnly report, besides their times, cpu_ms
// (the process's CPU per call, every thread: the database server's own CPU
// is not in it), reply_bytes, peak_heap (what the call held through operator
// new at its peak: the reply's blocks and the blocks waiting for the
// compressing thread; the compressor's own state, 256 KiB to 1 MiB, comes on
// top) and rss_growth (how far the process's resident memory rose above its
// level before the calls: everything, the database driver's copy of the
// result included).
//
// Needs the stand-in (scripts/standin start, STANDIN_PORT); the first run
// creates and fills the table BENCH_RETORNA_SELECT (100,000 rows). Run with
// --benchmark_repetitions=5 and compare the "min" rows of one run.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dataset_reader.h"
#include "db/connection.h"
#include "db/cursor.h"
#include "heap_counter.h"
#include "remote/call_context.h"
#include "services/namedqueries/retorna_select.h"
#include "support/standin.h"

namespace {

constexpr int kTableRows = 100'000;

// The fastest repetition: on a shared machine the other repetitions measure
// the neighbours as well.
double fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

// A session module of its own: one stand-in connection, no log.
class BenchContext : public remote::CallContext {
 public:
  db::Connection& connection() override { return connection_; }
  void log(const std::string&) override {}
  const remote::ServiceOptions& options() const override { return options_; }

 private:
  db::Connection connection_{test_support::standin_settings()};
  remote::ServiceOptions options_;
};

BenchContext& context() {
  static BenchContext instance;
  return instance;
}

void fill_table_once(db::Connection& connection) {
  connection.execute(
      "CREATE TABLE IF NOT EXISTS BENCH_RETORNA_SELECT (ID NUMBER(10,0) NOT NULL PRIMARY KEY,"
      " NREG NUMBER(18,0), VL_TOTAL NUMBER(15,2), FATOR DOUBLE, DT_ENTREGA DATE, DT_PEDIDO DATE,"
      " NO_CLIENTE VARCHAR2(80), CIDADE VARCHAR2(40), OBSERVACAO VARCHAR2(400), ATIVO "
      "VARCHAR2(1))");
  if (connection.query("SELECT COUNT(*) FROM BENCH_RETORNA_SELECT").row(0).text(0) ==
      std::to_string(kTableRows)) {
    return;
  }
  connection.execute("DELETE FROM BENCH_RETORNA_SELECT");
  connection.execute(
      "INSERT INTO BENCH_RETORNA_SELECT"
      " WITH RECURSIVE A (I) AS (SELECT 0 FROM DUAL UNION ALL SELECT I + 1 FROM A WHERE I < 999),"
      " B (J) AS (SELECT 0 FROM DUAL UNION ALL SELECT J + 1 FROM B WHERE J < 99)"
      " SELECT A.I * 100 + B.J + 1, 1000000000000 + (A.I * 100 + B.J) * 7919,"
      " CASE WHEN MOD(A.I * 100 + B.J, 11) = 0 THEN NULL ELSE MOD(A.I * 100 + B.J, 100000) + 0.37 "
      "END,"
      " (A.I * 100 + B.J) * 0.125,"
      " TO_DATE('01/01/2024', 'DD/MM/YYYY') + INTERVAL MOD(A.I * 100 + B.J, 365) DAY,"
      " TO_DATE('01/01/2024', 'DD/MM/YYYY') + INTERVAL (A.I * 100 + B.J) MINUTE,"
      " 'Cliente ' || (A.I * 100 + B.J) || ' São João da Conceição',"
      " CASE WHEN MOD(B.J, 3) = 0 THEN 'Florianópolis' ELSE 'Ribeirão Preto' END,"
      " CASE WHEN MOD(A.I * 100 + B.J, 7) = 0 THEN NULL"
      " ELSE 'Entrega até às 18h; observação número ' || MOD(A.I * 100 + B.J, 977) END,"
      " CASE WHEN MOD(B.J, 2) = 0 THEN 'S' ELSE 'N' END"
      " FROM A, B");
}

std::string statement(int rows) {
  return "SELECT ID, NREG, VL_TOTAL, FATOR, DT_ENTREGA, DT_PEDIDO, NO_CLIENTE, CIDADE, OBSERVACAO, "
         "ATIVO"
         " FROM BENCH_RETORNA_SELECT WHERE ID <= " +
         std::to_string(rows) + " ORDER BY ID";
}

services::namedqueries::NamedQueryRequest request(int rows) {
  return {"PESQUISA_CAMPO_DINAMICO_VENDA", "NULL", "NULL", statement(rows), "NULL", "NULL"};
}

// The benchmark's second and third arguments: the compression level (-1:
// the compressor's default) and the compressor (0: zlib, 1: ISA-L).
services::namedqueries::NamedQueryOptions options_for(const benchmark::State& state) {
  services::namedqueries::NamedQueryOptions options;
  options.container.compression_level = static_cast<int>(state.range(1));
  options.container.compressor =
      state.range(2) == 1 ? dataset::Compressor::kIsal : dataset::Compressor::kZlib;
  return options;
}

// Before timing: the reply decodes to every row, the last one as stored.
void check_reply(int rows, const services::namedqueries::NamedQueryOptions& options) {
  remote::JsonText reply =
      services::namedqueries::retorna_select(context(), request(rows), options);
  std::string text;
  for (std::string_view block : reply.text.blocks) text += block;
  const dataset_test::ReadTable table = dataset_test::read_container(text).storage.table;
  if (table.rows.size() != static_cast<std::size_t>(rows) || table.columns.size() != 10 ||
      table.rows.back()[0] != std::to_string(rows) ||
      table.rows.back()[6] != "Cliente " + std::to_string(rows - 1) + " São João da Conceição") {
    throw std::runtime_error("the reply does not decode to the table's rows");
  }
}

// CPU time of the whole process (every thread), in milliseconds.
double process_cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Resident memory, from /proc/self/status: "VmRSS" now or "VmHWM" (the peak).
double resident_bytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024;
  }
  return 0;
}

// Gives freed memory back and starts a new peak of resident memory
// (Linux: "5" in clear_refs resets VmHWM).
void reset_resident_peak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_RetornaSelect(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const services::namedqueries::NamedQueryOptions options = options_for(state);
  fill_table_once(context().connection());
  check_reply(rows, options);
  std::size_t size = 0;
  std::size_t peak = 0;
  reset_resident_peak();
  const double resident_before = resident_bytes("VmRSS");
  const double cpu_before = process_cpu_ms();
  for (auto _ : state) {
    bench_support::reset_heap_peak();
    const std::size_t before = bench_support::heap_in_use();
    remote::JsonText reply =
        services::namedqueries::retorna_select(context(), request(rows), options);
    size = reply.text.size();
    peak = bench_support::heap_peak() - before;
    benchmark::DoNotOptimize(reply.text.blocks.data());
  }
  state.counters["cpu_ms"] =
      (process_cpu_ms() - cpu_before) / static_cast<double>(state.iterations());
  state.counters["reply_bytes"] = static_cast<double>(size);
  state.counters["peak_heap"] = static_cast<double>(peak);
  state.counters["rss_growth"] = resident_bytes("VmHWM") - resident_before;
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RetornaSelect)
    ->Args({10'000, -1, 0})
    ->Args({100'000, -1, 0})
    ->Args({10'000, 1, 0})
    ->Args({100'000, 1, 0})
    ->Args({10'000, -1, 1})
    ->Args({100'000, -1, 1})
    ->Args({100'000, 3, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);

// The same statement, fetched through the same driver, each value read;
// returns the number of rows.
int fetch_statement(int rows) {
  db::Cursor cursor = context().connection().open_cursor(statement(rows));
  int fetched = 0;
  while (cursor.next()) {
    ++fetched;
    for (std::size_t i = 0; i < cursor.columns().size(); ++i) {
      benchmark::DoNotOptimize(cursor.is_null(i));
    }
  }
  return fetched;
}

void BM_DatabaseOnly(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  fill_table_once(context().connection());
  reset_resident_peak();
  const double resident_before = resident_bytes("VmRSS");
  const double cpu_before = process_cpu_ms();
  for (auto _ : state) {
    if (fetch_statement(rows) != rows) {
      state.SkipWithError("the statement did not return every row");
      break;
    }
  }
  state.counters["cpu_ms"] =
      (process_cpu_ms() - cpu_before) / static_cast<double>(state.iterations());
  state.counters["rss_growth"] = resident_bytes("VmHWM") - resident_before;
}
BENCHMARK(BM_DatabaseOnly)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);

double elapsed_ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}

// The goal itself: the call and the statement alone, one after the other in
// every iteration, so that both meet the same load on a shared machine; the
// fastest of each against the fastest of the other. Reports server_ms,
// database_ms and ratio (the goal: at most 1.3).
void BM_AgainstDatabase(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const services::namedqueries::NamedQueryOptions options = options_for(state);
  fill_table_once(context().connection());
  check_reply(rows, options);
  std::vector<double> server, database;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (fetch_statement(rows) != rows) {
      state.SkipWithError("the statement did not return every row");
      break;
    }
    database.push_back(elapsed_ms(start));
    start = std::chrono::steady_clock::now();
    remote::JsonText reply =
        services::namedqueries::retorna_select(context(), request(rows), options);
    benchmark::DoNotOptimize(reply.text.blocks.data());
    server.push_back(elapsed_ms(start));
  }
  if (server.empty()) return;
  state.counters["server_ms"] = fastest(server);
  state.counters["database_ms"] = fastest(database);
  state.counters["ratio"] = fastest(server) / fastest(database);
}
BENCHMARK(BM_AgainstDatabase)
    ->Args({10'000, -1, 0})
    ->Args({100'000, -1, 0})
    ->Args({10'000, 1, 0})
    ->Args({100'000, 1, 0})
    ->Args({10'000, -1, 1})
    ->Args({100'000, -1, 1})
    ->Args({100'000, 3, 1})
    ->Iterations(25)
    ->Unit(benchmark::kMillisecond);

}  // namespace
