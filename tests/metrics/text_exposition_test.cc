// The writer's text, line by line, on a private set of metrics. The Python
// operations tests read the real server's /metrics with Prometheus's own parser.
#include "metrics/text_exposition.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "metrics/server_metrics.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// Splits the text at newlines; getline drops each newline and a final newline adds no empty entry,
// so entries compare as whole lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(TextExposition, RequestsByMethodAndStatusWithTheirHistograms) {
  metrics::ServerMetrics metrics;
  metrics.record_request("EchoString", 200, std::chrono::milliseconds(3));
  metrics.record_request("EchoString", 200, std::chrono::milliseconds(30));
  metrics.record_request("EchoString", 500, std::chrono::milliseconds(2));
  // A request with an empty method name is exposed under the method label desconhecido.
  metrics.record_request("", 404, std::chrono::milliseconds(1));
  const std::vector<std::string> lines = lines_of(metrics::exposition_text(metrics));

  EXPECT_THAT(lines, Contains("# TYPE vornsync_requests_total counter"));
  EXPECT_THAT(lines, Contains("vornsync_requests_total{method=\"EchoString\",status=\"200\"} 2"));
  EXPECT_THAT(lines, Contains("vornsync_requests_total{method=\"EchoString\",status=\"500\"} 1"));
  EXPECT_THAT(lines, Contains("vornsync_requests_total{method=\"desconhecido\",status=\"404\"} 1"));
  EXPECT_THAT(lines, Contains("# TYPE vornsync_request_duration_seconds histogram"));
  // Buckets are cumulative and per method, whatever the status: 3 ms and 2 ms fall at or under
  // 0.005, giving 2; the 30 ms call first counts at 0.05, giving 3.
  EXPECT_THAT(
      lines,
      Contains("vornsync_request_duration_seconds_bucket{method=\"EchoString\",le=\"0.005\"} 2"));
  EXPECT_THAT(
      lines,
      Contains("vornsync_request_duration_seconds_bucket{method=\"EchoString\",le=\"0.025\"} 2"));
  EXPECT_THAT(
      lines,
      Contains("vornsync_request_duration_seconds_bucket{method=\"EchoString\",le=\"0.05\"} 3"));
  EXPECT_THAT(
      lines,
      Contains("vornsync_request_duration_seconds_bucket{method=\"EchoString\",le=\"+Inf\"} 3"));
  // The sum is 3 + 30 + 2 ms = 0.035 s, and the count of 3 includes the status 500 call.
  EXPECT_THAT(lines,
              Contains("vornsync_request_duration_seconds_sum{method=\"EchoString\"} 0.035"));
  EXPECT_THAT(lines, Contains("vornsync_request_duration_seconds_count{method=\"EchoString\"} 3"));
}

TEST(TextExposition, EveryMetricHasHelpAndTypeBeforeItsSamples) {
  metrics::ServerMetrics metrics;
  // The gauge goes up by 2 and down by 1, so its sample reads 1.
  metrics.calls_running.add(2);
  metrics.calls_running.subtract();
  metrics.uploads_committed.add(4);
  metrics.uploads_rolled_back.add();
  metrics.pictures_refused.add(2);
  metrics.log_lines.add(7);
  const std::vector<std::string> lines = lines_of(metrics::exposition_text(metrics));

  // Each pair holds the TYPE line's suffix and one expected sample; a name with labelled samples
  // appears once per label value.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"calls_running gauge", "vornsync_calls_running 1"},
      {"calls_waiting gauge", "vornsync_calls_waiting 0"},
      {"pool_connections_in_use gauge", "vornsync_pool_connections_in_use 0"},
      {"pool_waits_total counter", "vornsync_pool_waits_total 0"},
      {"sessions_live gauge", "vornsync_sessions_live 0"},
      {"session_evictions_total counter", "vornsync_session_evictions_total 0"},
      {"sessions_expired_total counter", "vornsync_sessions_expired_total 0"},
      {"uploads_total counter", "vornsync_uploads_total{outcome=\"committed\"} 4"},
      {"uploads_total counter", "vornsync_uploads_total{outcome=\"rolled_back\"} 1"},
      {"pictures_total counter", "vornsync_pictures_total{outcome=\"stored\"} 0"},
      {"pictures_total counter", "vornsync_pictures_total{outcome=\"refused\"} 2"},
      {"log_lines_total counter", "vornsync_log_lines_total 7"},
  };
  // For each metric the TYPE line must come before its sample, and the line right above TYPE must
  // be that name's HELP line.
  for (const auto& [type, sample] : expected) {
    const auto type_line = std::find(lines.begin(), lines.end(), "# TYPE vornsync_" + type);
    const auto sample_line = std::find(lines.begin(), lines.end(), sample);
    ASSERT_NE(type_line, lines.end()) << type;
    ASSERT_NE(sample_line, lines.end()) << sample;
    EXPECT_LT(type_line, sample_line) << sample;
    // The substring up to the space is the bare metric name, such as uploads_total from
    // "uploads_total counter".
    EXPECT_THAT(*(type_line - 1),
                HasSubstr("# HELP vornsync_" + type.substr(0, type.find(' ')) + " "));
  }
  // One HELP and one TYPE per name, even for a name with several samples.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "# TYPE vornsync_uploads_total counter"), 1);
  // Writing the text a second time yields the same number of lines, so producing it adds no
  // samples or headers.
  EXPECT_EQ(lines_of(metrics::exposition_text(metrics)).size(), lines.size());
}

TEST(TextExposition, LabelValuesAreEscaped) {
  // Quote, backslash and newline each gain a backslash escape; other text, accented letters
  // included, stays as it is.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "plain"}, {"a\"b", "a\\\"b"}, {"a\\b", "a\\\\b"},
      {"a\nb", "a\\nb"},  {"Média", "Média"},
  };
  for (const auto& [raw, escaped] : cases)
    EXPECT_EQ(metrics::escaped_label_value(raw), escaped) << raw;
}

// With no requests recorded the requests counter still gets its TYPE line but no labelled sample,
// and the text ends with a newline.
TEST(TextExposition, NoRequestsNoRequestSamples) {
  const std::string text = metrics::exposition_text(metrics::ServerMetrics{});
  EXPECT_THAT(text, HasSubstr("# TYPE vornsync_requests_total counter\n"));
  EXPECT_THAT(text, Not(HasSubstr("vornsync_requests_total{")));
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
