// /health, /ready and /metrics on a real server with a database that never
// answers; tests/operations checks them on the real program with the stand-in.
#include <gtest/gtest.h>

#include <string>

#include "http_test_client.h"
#include "metrics/server_metrics.h"
#include "test_server.h"

namespace remote_test {
namespace {

// `/health` answers without the database, while `/ready` reports 503 because the database never
// answers.
TEST(OperationsPaths, HealthAnswersReadyRefusesWithoutDatabase) {
  TestServer server;
  HttpTestClient client(server.port());
  const HttpResponse health = client.get("/health");
  EXPECT_EQ(health.status, 200u);
  EXPECT_EQ(health.body, R"({"status":"ativo"})");
  const HttpResponse ready = client.get("/ready?probe=1");
  EXPECT_EQ(ready.status, 503u);
  EXPECT_EQ(ready.body, R"({"status":"banco de dados indisponível"})");
  EXPECT_EQ(server.server().session_count(), 0u);  // no session opened for them
}

TEST(OperationsPaths, MetricsCountWhatTheServerServed) {
  TestServer server;
  HttpTestClient client(server.port());
  // The counter is process-wide, so the test compares it against a value taken before the calls
  // rather than an absolute count.
  const auto requests = [] {
    return metrics::server_metrics().requests.at({"EchoString", 200}).snapshot().count;
  };
  const std::uint64_t before = requests();
  client.get("/datasnap/rest/TServerMethods1/EchoString/a");
  client.get("/datasnap/rest/TServerMethods1/EchoString/b");
  const HttpResponse text = client.get("/metrics");
  EXPECT_EQ(text.status, 200u);
  EXPECT_EQ(text.header("content-type"), "text/plain; version=0.0.4; charset=utf-8");
  EXPECT_EQ(requests(), before + 2);
  EXPECT_NE(text.body.find("vornsync_requests_total{method=\"EchoString\",status=\"200\"} " +
                           std::to_string(before + 2) + "\n"),
            std::string::npos);
  EXPECT_NE(text.body.find("vornsync_sessions_live 2\n"), std::string::npos);
}

TEST(OperationsPaths, OnlyGetAndTurnedOffTheyAreLikeAnyOtherPath) {
  {
    TestServer server;
    HttpTestClient client(server.port());
    // An operations path answers other verbs with 405 and names GET in `Allow`.
    const HttpResponse post = client.request("POST", "/metrics", "x");
    EXPECT_EQ(post.status, 405u);
    EXPECT_EQ(post.header("allow"), "GET");
  }
  remote::HttpServerOptions options = small_limits();
  // With operations turned off, these paths get 404 like any unknown path; each path is tried on a
  // connection of its own.
  options.operations.enabled = false;
  TestServer server(options);
  for (const std::string path : {"/health", "/ready", "/metrics"}) {
    HttpTestClient client(server.port());
    EXPECT_EQ(client.get(path).status, 404u) << path;
  }
}

}  // namespace
}  // namespace remote_test
