#pragma once

// The bodies of the replies to remote calls.

#include <string>
#include <string_view>

#include "remote/method_values.h"
#include "remote/text_blocks.h"

namespace remote {

inline constexpr std::string_view kJsonContentType = "application/json";
inline constexpr std::string_view kStreamContentType = "application/octet-stream";

// The body is `text` followed by `blocks` (none for most replies).
struct ReplyBody {
  std::string content_type;
  std::string text;
  TextBlocks blocks = {};
};

// {"result":[...]}: the out values in order, then the result when there is one
// (a stream as an array of its byte values; a JSON text as it is, in blocks
// after `text`, never copied). A stream that is the call's only output is sent
// raw instead.
ReplyBody success_body(CallOutcome outcome);

// {"error":"<text>"}
std::string error_body(std::string_view text);

// {"SessionExpired":"<text>"}: the refusal of an unknown or expired session,
// the one member the devices' client library reads to drop its session id.
std::string session_expired_body(std::string_view text);

}  // namespace remote
