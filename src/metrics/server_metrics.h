#pragma once

#include <chrono>
#include <compare>
#include <string>
#include <string_view>

#include "metrics/counter.h"
#include "metrics/family.h"
#include "metrics/histogram.h"

namespace metrics {

// A request's labels: the published method it called ("desconhecido" when the
// request named none, such as a path outside the REST root) and the HTTP
// status of its reply.
struct RequestKey {
  std::string method;
  unsigned status = 0;
  auto operator<=>(const RequestKey&) const = default;
};

// Everything the server counts, in one place so that every layer reaches it
// without knowing the others: the HTTP host counts requests and calls, the
// database pool its connections, the session store its sessions, the upload
// convention and the picture store what they wrote, the log its lines.
// /metrics shows it (text_exposition.h).
//
// Thread-safe.
struct ServerMetrics {
  static constexpr std::string_view kUnknownMethod = "desconhecido";

  // Counts one request and its time from arrival to reply; an empty `method`
  // counts as kUnknownMethod.
  void record_request(std::string_view method, unsigned status, std::chrono::nanoseconds elapsed);

  // Requests and their times by method and status: one lookup per request.
  // The text shows the counts by method and status, the times by method.
  Family<Histogram, RequestKey> requests;
  Gauge calls_running;  // calls a worker is running
  Gauge calls_waiting;  // calls handed to the workers, not yet started
  Gauge pool_connections_in_use;
  Counter pool_waits;  // leases that found no connection free and waited
  Gauge sessions_live;
  Counter session_evictions;  // idle sessions that made room for a new one
  Counter sessions_expired;   // sessions freed after the idle timeout
  Counter uploads_committed;
  Counter uploads_rolled_back;
  Counter pictures_stored;
  Counter pictures_refused;  // bad name, bad Base64, above the size limit, record failed
  Counter log_lines;
};

// The process's metrics.
ServerMetrics& server_metrics();

}  // namespace metrics
