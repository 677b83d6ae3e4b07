#pragma once

// The bodies of the replies to remote calls.

#include <string>
#include <string_view>

#include "remote/method_values.h"

namespace remote {

inline constexpr std::string_view kJsonContentType = "application/json";
inline constexpr std::string_view kStreamContentType = "application/octet-stream";

struct ReplyBody {
  std::string content_type;
  std::string text;
};

// {"result":[...]}: the out values in order, then the result when there is one
// (a stream as an array of its byte values). A stream that is the call's only
// output is sent raw instead.
ReplyBody success_body(CallOutcome outcome);

// {"error":"<text>"}
std::string error_body(std::string_view text);

}  // namespace remote
