/*
 * Renders the server's metrics as Prometheus text through one Writer, which appends every line to
 * a single string that take() hands back at the end. exposition_text sets a fixed order: request
 * metrics first, then the gauges, counters and outcome families. header writes the HELP and TYPE
 * lines, and sample writes one value line; counter, gauge, outcomes and histogram are built from
 * these two. write_requests walks the request histograms once, writing a requests_total sample for
 * each method and status while it merges snapshots per method. It then writes the duration
 * histograms.
 */
#include "metrics/text_exposition.h"

#include <charconv>
#include <map>

#include "metrics/server_metrics.h"

namespace metrics {

namespace {

constexpr std::string_view kPrefix = "vornsync_";

// to_chars with no format gives the shortest text that reads back as the same double, for example
// 0.25 gives "0.25". If the 32-byte buffer is too small, the text is "NaN".
std::string number_text(double value) {
  char digits[32];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  return error == std::errc() ? std::string(digits, end) : std::string("NaN");
}

// Writes the samples of one metric name.
class Writer {
 public:
  // Only backslash and line feed are escaped in help text, so a double quote passes through
  // unchanged. Label values also escape quotes, in escaped_label_value.
  void header(std::string_view name, std::string_view type, std::string_view help) {
    text_.append("# HELP ").append(kPrefix).append(name).append(" ");
    for (char c : help) {
      if (c == '\\')
        text_.append("\\\\");
      else if (c == '\n')
        text_.append("\\n");
      else
        text_.push_back(c);
    }
    text_.append("\n# TYPE ").append(kPrefix).append(name).append(" ").append(type).append("\n");
  }

  // `labels` already written as name="value" pairs joined by commas; may be empty.
  void sample(std::string_view name, std::string_view labels, std::string_view value) {
    // For example, name "calls_running" with no labels and value "3" gives "vornsync_calls_running
    // 3". Braces appear only when labels are non-empty.
    text_.append(kPrefix).append(name);
    if (!labels.empty()) text_.append("{").append(labels).append("}");
    text_.append(" ").append(value).append("\n");
  }

  void counter(std::string_view name, std::string_view help, const Counter& counter) {
    header(name, "counter", help);
    sample(name, "", std::to_string(counter.value()));
  }

  void gauge(std::string_view name, std::string_view help, const Gauge& gauge) {
    header(name, "gauge", help);
    sample(name, "", std::to_string(gauge.value()));
  }

  // One counter name whose samples are told apart by `label`.
  void outcomes(std::string_view name, std::string_view help, std::string_view label,
                std::initializer_list<std::pair<std::string_view, const Counter*>> members) {
    // One HELP/TYPE pair covers every member, and samples follow in the order given, for example
    // uploads_total{outcome="committed"} then uploads_total{outcome="rolled_back"}. Each Counter
    // pointer is dereferenced, so none may be null.
    header(name, "counter", help);
    for (const auto& [value, counter] : members) {
      sample(name, label_pair(label, value), std::to_string(counter->value()));
    }
  }

  // `method_labels` is an already escaped pair, and each bucket line appends an le pair after it.
  // Bucket i reports cumulative[i], so the snapshot needs at least kBounds.size() entries. The
  // +Inf bucket and _count both report the total count.
  void histogram(std::string_view name, std::string_view method_labels,
                 const Histogram::Snapshot& taken) {
    const std::string bucket = std::string(name) + "_bucket";
    for (std::size_t i = 0; i < Histogram::kBounds.size(); ++i) {
      sample(
          bucket,
          std::string(method_labels) + "," + label_pair("le", number_text(Histogram::kBounds[i])),
          std::to_string(taken.cumulative[i]));
    }
    sample(bucket, std::string(method_labels) + "," + label_pair("le", "+Inf"),
           std::to_string(taken.count));
    sample(std::string(name) + "_sum", method_labels, number_text(taken.sum_seconds));
    sample(std::string(name) + "_count", method_labels, std::to_string(taken.count));
  }

  static std::string label_pair(std::string_view label, std::string_view value) {
    return std::string(label) + "=\"" + escaped_label_value(value) + "\"";
  }

  // Moves the text out, so it is meant to be called once, after all families are written.
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

void write_requests(Writer& out, const ServerMetrics& metrics) {
  // A std::map keeps methods sorted, which makes the output order stable. Snapshots of one method
  // with different statuses merge: GET 200 and GET 404 both add into by_method["GET"].
  std::map<std::string, Histogram::Snapshot> by_method;
  // The header comes before the walk, so one HELP/TYPE pair covers all requests_total samples. The
  // duration header below likewise comes before all the per-method histogram groups.
  out.header("requests_total", "counter",
             "Requisições HTTP atendidas, por método e status da resposta");
  metrics.requests.for_each([&](const RequestKey& key, const Histogram& histogram) {
    const Histogram::Snapshot taken = histogram.snapshot();
    out.sample("requests_total",
               Writer::label_pair("method", key.method) + "," +
                   Writer::label_pair("status", std::to_string(key.status)),
               std::to_string(taken.count));
    by_method[key.method] += taken;
  });
  out.header("request_duration_seconds", "histogram",
             "Tempo da chegada da requisição até a resposta pronta, por método, em segundos");
  for (const auto& [method, taken] : by_method) {
    out.histogram("request_duration_seconds", Writer::label_pair("method", method), taken);
  }
}

}  // namespace

// Backslash, double quote and line feed are escaped, so a"b becomes a\"b. The reserve is only a
// lower bound, because escapes make the text longer.
std::string escaped_label_value(std::string_view value) {
  std::string escaped;
  escaped.reserve(value.size());
  for (char c : value) {
    if (c == '\\')
      escaped.append("\\\\");
    else if (c == '"')
      escaped.append("\\\"");
    else if (c == '\n')
      escaped.append("\\n");
    else
      escaped.push_back(c);
  }
  return escaped;
}

// The families are written in this fixed order on every call, and request metrics always come
// first.
std::string exposition_text(const ServerMetrics& metrics) {
  Writer out;
  write_requests(out, metrics);
  out.gauge("calls_running", "Chamadas sendo executadas agora", metrics.calls_running);
  out.gauge("calls_waiting", "Chamadas esperando um executor livre", metrics.calls_waiting);
  out.gauge("pool_connections_in_use", "Conexões do banco de dados emprestadas a chamadas",
            metrics.pool_connections_in_use);
  out.counter("pool_waits_total", "Pedidos de conexão que encontraram todas ocupadas e esperaram",
              metrics.pool_waits);
  out.gauge("sessions_live", "Sessões vivas", metrics.sessions_live);
  out.counter("session_evictions_total", "Sessões ociosas retiradas para dar lugar a uma nova",
              metrics.session_evictions);
  out.counter("sessions_expired_total", "Sessões encerradas por tempo sem chamadas",
              metrics.sessions_expired);
  out.outcomes(
      "uploads_total", "Envios (SincronizarXxx) gravados ou desfeitos", "outcome",
      {{"committed", &metrics.uploads_committed}, {"rolled_back", &metrics.uploads_rolled_back}});
  out.outcomes("pictures_total", "Fotos gravadas ou recusadas (nome, Base64, tamanho ou registro)",
               "outcome",
               {{"stored", &metrics.pictures_stored}, {"refused", &metrics.pictures_refused}});
  out.counter("log_lines_total", "Linhas escritas no log", metrics.log_lines);
  return out.take();
}

}  // namespace metrics
