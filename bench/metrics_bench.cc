// What the request metrics add to every call: one record_request per reply,
// from one thread and from several at once (the network threads of a busy
// server), for a short method name and one longer than the small-string buffer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "metrics/server_metrics.h"

namespace {

metrics::ServerMetrics& shared_metrics() {
  static metrics::ServerMetrics metrics;
  return metrics;
}

void RecordRequest(benchmark::State& state, const std::string& method) {
  metrics::ServerMetrics& metrics = shared_metrics();
  const std::uint64_t before = metrics.requests.at({method, 200}).snapshot().count;
  for (auto _ : state) metrics.record_request(method, 200, std::chrono::microseconds(250));
  if (state.thread_index() == 0 && metrics.requests.at({method, 200}).snapshot().count <= before) {
    state.SkipWithError("nothing was counted");
  }
}

BENCHMARK_CAPTURE(RecordRequest, EchoString, std::string("EchoString"))->ThreadRange(1, 4);
BENCHMARK_CAPTURE(RecordRequest, GetJSONListaCliente, std::string("GetJSONListaCliente"))
    ->ThreadRange(1, 4);

}  // namespace
