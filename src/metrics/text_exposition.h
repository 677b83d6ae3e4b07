#pragma once

#include <string>
#include <string_view>

namespace metrics {

struct ServerMetrics;

// The Content-Type of the text below (Prometheus text exposition format 0.0.4).
inline constexpr std::string_view kExpositionContentType =
    "text/plain; version=0.0.4; charset=utf-8";

// `metrics` in the Prometheus text exposition format: for each metric a
// "# HELP" and a "# TYPE" line, then its samples, every name prefixed
// "vornsync_". Label values and help texts are escaped as the format wants
// (backslash, double quote, line feed).
std::string exposition_text(const ServerMetrics& metrics);

// A label value as it stands between the double quotes of a sample line.
std::string escaped_label_value(std::string_view value);

}  // namespace metrics
