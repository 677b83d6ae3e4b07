/*
 * Builds the JSON bodies of success and error replies. success_body gathers out values and the
 * result into one result array. When the result comes as JSON text, the serialized array is cut
 * open before its closing brackets. The text then follows as blocks, so it is never parsed or
 * copied.
 */
#include "remote/reply_body.h"

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

namespace remote {

namespace {

boost::json::array byte_values(const Stream& stream) {
  boost::json::array values;
  values.reserve(stream.bytes.size());
  // Each byte becomes a JSON integer; bytes 0x41 and 0xFF travel as [65,255].
  for (std::uint8_t byte : stream.bytes) values.emplace_back(static_cast<std::int64_t>(byte));
  return values;
}

constexpr std::string_view kClosing = "]}";

// `{"result":[a,b]}` becomes `{"result":[a,b,`: what goes before a result
// written as text.
std::string head_before_json_text(std::string serialized) {
  // This relies on the serialized object ending in exactly "]}", which holds because body has one
  // member holding an array.
  serialized.resize(serialized.size() - kClosing.size());
  // An empty array needs no separator: {"result":[]} becomes {"result":[, so the text becomes the
  // only element.
  if (serialized.back() != '[') serialized += ',';
  return serialized;
}

TextBlocks with_closing(TextBlocks text) {
  text.blocks.push_back(kClosing);  // a literal: needs no owner
  return text;
}

}  // namespace

ReplyBody success_body(CallOutcome outcome) {
  // Raw bytes are sent only when there are no out values. A stream beside out values goes after
  // them as a byte array.
  if (outcome.stream && outcome.out_values.empty()) {
    return {std::string(kStreamContentType),
            std::string(outcome.stream->bytes.begin(), outcome.stream->bytes.end())};
  }
  boost::json::array result;
  // One slot beyond the out values, for the result or the stream.
  result.reserve(outcome.out_values.size() + 1);
  for (boost::json::value& value : outcome.out_values) result.push_back(std::move(value));
  if (outcome.result) result.push_back(std::move(*outcome.result));
  if (outcome.stream) result.push_back(byte_values(*outcome.stream));
  boost::json::object body;
  body["result"] = std::move(result);
  std::string text = boost::json::serialize(body);
  // Without JSON text, the serialized object is the whole body.
  if (!outcome.json_text) return {std::string(kJsonContentType), std::move(text), {}};
  return {std::string(kJsonContentType), head_before_json_text(std::move(text)),
          with_closing(std::move(*outcome.json_text))};
}

std::string error_body(std::string_view text) {
  boost::json::object body;
  body["error"] = text;
  return boost::json::serialize(body);
}

std::string session_expired_body(std::string_view text) {
  boost::json::object body;
  body["SessionExpired"] = text;
  return boost::json::serialize(body);
}

}  // namespace remote
