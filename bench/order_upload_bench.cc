// Order uploads against the ERP stand-in (scripts/standin start; STANDIN_PORT
// as for the tests), one client, one call at a time:
//
//   BM_UploadOverHttp          a 20-item quotation POSTed to SincronizarPedido
//                              over keep-alive HTTP within one session, as a
//                              device sends it: request, JSON, conversion,
//                              every statement, commit, reply.
//   BM_SameOrderOnTheDatabase  the same documents written by the same writer
//                              straight on a connection in one transaction:
//                              the same statements and ERP procedures through
//                              the same driver, and the commit, without HTTP,
//                              JSON or session.
//
// Uploads per second are the first one's items_per_second. The server's share
// of an upload is 1 − (second's time / first's time); the database's share
// is the rest. The CPU column is the whole process's CPU time per upload
// (server threads included): what the server itself burns, which a busy
// machine disturbs far less than the wall times. Both commit every order (each iteration adds a
// quotation to the stand-in) and both are checked to succeed before timing. On a shared machine
// interleave repeated runs and take the medians:
//
//   build/bench/order_upload_bench --benchmark_repetitions=8
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
//
// (one command line).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "db/connection.h"
#include "db/connection_pool.h"
#include "db/transaction.h"
#include "http_test_client.h"
#include "order_fixture.h"
#include "remote/call_context.h"
#include "remote/http_server.h"
#include "remote/method_registry.h"
#include "services/sales/order_writer.h"
#include "services/sales/sales_methods.h"

namespace {

constexpr int kItems = 20;
const std::string kUpload = "/datasnap/rest/TServerMethods1/%22SincronizarPedido%22";

// A quotation of 20 pieces: the four simple products and the kit in turn,
// quantities and prices as a device writes them.
transfer::TListaPedido twenty_item_order() {
  const char* products[] = {"12101", "12102", "12103", "12104", "12105"};
  auto pedido = sales_test::order("C");
  for (int i = 0; i < kItems; ++i) {
    pedido->FItensPedido.push_back(
        sales_test::item(products[i % 5], std::to_string(i + 1), std::to_string(10 + i) + ",25"));
  }
  return sales_test::list_of(std::move(pedido));
}

bool accepted(const remote_test::HttpResponse& response) {
  return response.status == 200 && response.body.size() > 6 &&
         response.body.compare(response.body.size() - 6, 6, "true]}") == 0;
}

// The server with the sales methods on a loopback port, a connection pool on
// the stand-in, and a client holding one session.
class UploadServer {
 public:
  UploadServer() {
    services::sales::register_sales_methods(registry_);
    server_ = std::make_unique<remote::HttpServer>(
        registry_, pool_, [](const std::string&) {}, options_);
    server_->start("127.0.0.1", 0);
    client_ = std::make_unique<remote_test::HttpTestClient>(server_->port());
    body_ = transfer::to_json_text(&order_);
    const remote_test::HttpResponse first = client_->request("POST", kUpload, body_);
    if (!accepted(first)) throw std::runtime_error("upload refused: " + first.body);
    const std::string pragma = first.header("pragma");
    session_ = "Pragma: " + pragma.substr(0, pragma.find(',')) + "\r\n";
  }
  ~UploadServer() { server_->stop(); }

  remote_test::HttpResponse upload() { return client_->request("POST", kUpload, body_, session_); }

 private:
  transfer::TListaPedido order_ = twenty_item_order();
  remote::MethodRegistry registry_;
  remote::ServiceOptions options_;
  db::ConnectionPool pool_{test_support::standin_settings(), 2, std::chrono::seconds(5)};
  std::unique_ptr<remote::HttpServer> server_;
  std::unique_ptr<remote_test::HttpTestClient> client_;
  std::string body_;
  std::string session_;
};

void BM_UploadOverHttp(benchmark::State& state) {
  UploadServer server;
  for (auto _ : state) {
    if (!accepted(server.upload())) {
      state.SkipWithError("upload refused");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UploadOverHttp)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// A session module that only lends its connection; log lines are dropped, as
// the server above drops them.
class QuietContext : public remote::CallContext {
 public:
  explicit QuietContext(db::Connection& connection) : connection_(connection) {}
  db::Connection& connection() override { return connection_; }
  void log(const std::string&) override {}
  const remote::ServiceOptions& options() const override { return options_; }

 private:
  db::Connection& connection_;
  remote::ServiceOptions options_;
};

void write_order(QuietContext& context, const transfer::TListaPedido& order) {
  db::Transaction transaction(context.connection());
  services::sales::OrderWriter writer(context, context.connection());
  for (const auto& pedido : order.FListaPedido) writer.write(*pedido);
  transaction.commit();
}

void BM_SameOrderOnTheDatabase(benchmark::State& state) {
  db::Connection connection(test_support::standin_settings());
  QuietContext context(connection);
  const transfer::TListaPedido order = twenty_item_order();
  write_order(context, order);  // throws, failing the run, when the order is refused
  for (auto _ : state) write_order(context, order);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SameOrderOnTheDatabase)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
