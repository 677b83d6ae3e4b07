/*
 * Answers the operator paths /health, /ready and /metrics. serves() picks them out by path alone,
 * with any query string dropped. try_handle_inline() answers a wrong verb, /health and /metrics at
 * once. It leaves /ready, which waits on the ReadinessProbe, to handle(). Each reply also carries
 * the path as its method.
 */
#include "remote/operations_endpoints.h"

#include "metrics/server_metrics.h"
#include "metrics/text_exposition.h"
#include "remote/readiness_probe.h"
#include "remote/reply_body.h"
#include "remote/rest_dispatcher.h"
#include "remote/session_store.h"

namespace remote {

namespace {

constexpr std::string_view kHealthPath = "/health";
constexpr std::string_view kReadyPath = "/ready";
constexpr std::string_view kMetricsPath = "/metrics";
constexpr unsigned kStatusOk = 200;
constexpr unsigned kStatusMethodNotAllowed = 405;
constexpr unsigned kStatusUnavailable = 503;

// Drops a query string, so "/ready?x=1" gives "/ready". Without a '?', find returns npos and
// substr keeps the whole target.
std::string_view path_of(std::string_view target) { return target.substr(0, target.find('?')); }

HttpReply json_reply(unsigned status, std::string body, std::string_view path) {
  HttpReply reply{status, std::string(kJsonContentType), std::move(body), {}, {}};
  reply.method = path;
  return reply;
}

// Starts from the common error body, so a wrong verb reads like any other error. It then becomes
// 405 with an Allow header naming the one accepted verb.
HttpReply wrong_verb(const HttpCall& call) {
  HttpReply reply = error_reply("Verbo HTTP não suportado: " + call.verb);
  reply.status = kStatusMethodNotAllowed;
  reply.allow = "GET";
  reply.method = path_of(call.target);
  return reply;
}

}  // namespace

OperationsEndpoints::OperationsEndpoints(ReadinessProbe& probe, const SessionStore& sessions)
    : probe_(probe), sessions_(sessions) {}

bool OperationsEndpoints::serves(std::string_view target) {
  const std::string_view path = path_of(target);
  return path == kHealthPath || path == kReadyPath || path == kMetricsPath;
}

std::optional<HttpReply> OperationsEndpoints::try_handle_inline(const HttpCall& call) const {
  const std::string_view path = path_of(call.target);
  // The verb is checked before the path, so a POST to /ready gets 405 at once instead of waiting
  // on the probe.
  if (call.verb != "GET") return wrong_verb(call);
  if (path == kHealthPath) return json_reply(kStatusOk, R"({"status":"ativo"})", path);
  if (path == kMetricsPath) return metrics_reply();
  // For a target that passed serves(), only GET /ready is left. Its probe may block, so it is not
  // answered here.
  return std::nullopt;
}

HttpReply OperationsEndpoints::handle(const HttpCall& call) const {
  // Reuses the inline answers, so handle() also covers /health, /metrics and wrong verbs; only GET
  // /ready falls through.
  if (std::optional<HttpReply> reply = try_handle_inline(call)) return std::move(*reply);
  return ready_reply();
}

HttpReply OperationsEndpoints::metrics_reply() const {
  metrics::ServerMetrics& metrics = metrics::server_metrics();
  // The live-session gauge is refreshed from the store at each scrape, so the exposition shows the
  // count at request time.
  metrics.sessions_live.set(static_cast<std::int64_t>(sessions_.size()));
  HttpReply reply{kStatusOk,
                  std::string(metrics::kExpositionContentType),
                  metrics::exposition_text(metrics),
                  {},
                  {}};
  reply.method = kMetricsPath;
  return reply;
}

HttpReply OperationsEndpoints::ready_reply() const {
  // Any outcome other than a timely successful check gives 503, including a probe that timed out.
  if (probe_.ready()) return json_reply(kStatusOk, R"({"status":"pronto"})", kReadyPath);
  return json_reply(kStatusUnavailable, R"({"status":"banco de dados indisponível"})", kReadyPath);
}

}  // namespace remote
