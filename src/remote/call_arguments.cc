/*
 * Turns path segments and a JSON body into a method's input argument values. collect_arguments
 * picks the parameters that are not out, fills them first from segments through from_segment,
 * which converts text, then from body values through from_json, which converts JSON. Each
 * conversion branches on ArgKind, and Object is refused from both sources. Any count or conversion
 * failure throws CallRefused with a Portuguese message.
 */
#include "remote/call_arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "remote/call_refused.h"
#include "text/ascii_text.h"

namespace remote {

namespace {

constexpr std::string_view kParametersKey = "_parameters";
constexpr unsigned kMaxJsonDepth = 64;

// Declared noreturn, so the functions that end in refuse after a switch need no return statement.
[[noreturn]] void refuse(const Parameter& parameter, const std::string& why) {
  throw CallRefused("Argumento " + parameter.name + ": " + why);
}

// What isspace() calls a blank.
constexpr std::string_view kBlanks = " \t\n\v\f\r";

// An empty or whitespace-only body gives no body values.
bool is_blank(std::string_view body) { return text::trimmed(body, kBlanks).empty(); }

boost::json::value integer_in_range(const Parameter& parameter, std::int64_t value) {
  // Int32 is checked against the 32-bit range, while Int64 takes any int64. For example,
  // "3000000000" is refused for Int32.
  if (parameter.kind == ArgKind::Int32 && (value < std::numeric_limits<std::int32_t>::min() ||
                                           value > std::numeric_limits<std::int32_t>::max())) {
    refuse(parameter, "valor fora do intervalo");
  }
  return boost::json::value(value);
}

boost::json::value integer_from_text(const Parameter& parameter, std::string_view text) {
  std::int64_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars takes no "+", so it is skipped here; a sign may not follow it.
  if (begin != end && *begin == '+' && std::next(begin) != end && *std::next(begin) != '-') ++begin;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (begin == end || error != std::errc() || stop != end) {
    refuse(parameter, "\"" + std::string(text) + "\" não é um número inteiro");
  }
  return integer_in_range(parameter, value);
}

boost::json::value boolean_from_text(const Parameter& parameter, std::string_view text) {
  // Case is ignored, so "TRUE" is accepted, but "1" and "0" are refused.
  if (text::equal_ignoring_case(text, "true")) return boost::json::value(true);
  if (text::equal_ignoring_case(text, "false")) return boost::json::value(false);
  refuse(parameter, "\"" + std::string(text) + "\" não é um valor lógico");
}

boost::json::value parse_json(std::string_view text, bool* ok) {
  boost::json::parse_options options;
  options.max_depth = kMaxJsonDepth;
  boost::system::error_code error;
  // A parse error is reported through `ok` instead of an exception, and nesting deeper than 64
  // counts as an error.
  boost::json::value value = boost::json::parse(text, error, {}, options);
  *ok = !error;
  return value;
}

boost::json::value from_segment(const Parameter& parameter,
                                const std::optional<std::string>& segment) {
  // A missing segment becomes JSON null for every kind, Object included.
  if (!segment) return nullptr;
  switch (parameter.kind) {
    // Text takes the segment verbatim, while Json parses it, so the segment 5 becomes the number
    // 5.
    case ArgKind::Text: return boost::json::value(*segment);
    case ArgKind::Int32:
    case ArgKind::Int64: return integer_from_text(parameter, *segment);
    case ArgKind::Boolean: return boolean_from_text(parameter, *segment);
    case ArgKind::Json: {
      bool ok = false;
      boost::json::value value = parse_json(*segment, &ok);
      if (!ok) refuse(parameter, "JSON inválido");
      return value;
    }
    case ArgKind::Object: break;
  }
  refuse(parameter, "não pode ser enviado por HTTP");
}

boost::json::value integer_from_json(const Parameter& parameter, const boost::json::value& value) {
  if (value.is_int64()) return integer_in_range(parameter, value.get_int64());
  // A uint64 above the int64 maximum falls through to refusal, as does any double such as 4.0. A
  // string is read like a path segment, so "42" is accepted.
  if (value.is_uint64() &&
      value.get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return integer_in_range(parameter, static_cast<std::int64_t>(value.get_uint64()));
  }
  if (value.is_string()) return integer_from_text(parameter, value.get_string());
  refuse(parameter, boost::json::serialize(value) + " não é um número inteiro");
}

boost::json::value from_json(const Parameter& parameter, boost::json::value value) {
  // Null passes for every kind before any conversion.
  if (value.is_null()) return value;
  switch (parameter.kind) {
    case ArgKind::Text:
      if (value.is_string()) return value;
      // A non-string value given for Text becomes its serialized JSON, for example 12 becomes
      // "12".
      return boost::json::value(boost::json::serialize(value));
    case ArgKind::Int32:
    case ArgKind::Int64: return integer_from_json(parameter, value);
    case ArgKind::Boolean:
      if (value.is_bool()) return value;
      if (value.is_string()) return boolean_from_text(parameter, value.get_string());
      // refuse throws, so control never falls through into the Json case.
      refuse(parameter, boost::json::serialize(value) + " não é um valor lógico");
    case ArgKind::Json: return value;
    case ArgKind::Object: break;
  }
  refuse(parameter, "não pode ser enviado por HTTP");
}

// The body's values for the arguments the path left over.
std::vector<boost::json::value> body_values(std::string_view body) {
  if (is_blank(body)) return {};
  bool ok = false;
  boost::json::value value = parse_json(body, &ok);
  if (!ok) throw CallRefused("JSON inválido no corpo da requisição");
  if (value.is_object()) {
    boost::json::object& object = value.get_object();
    // The unwrap happens only for a single `_parameters` key holding an array.
    // {"_parameters":[1,"x"]} gives two values, but {"_parameters":[1],"b":2} is one object value.
    if (object.size() == 1 && object.contains(kParametersKey) &&
        object.at(kParametersKey).is_array()) {
      boost::json::array& elements = object.at(kParametersKey).get_array();
      return {std::make_move_iterator(elements.begin()), std::make_move_iterator(elements.end())};
    }
  }
  std::vector<boost::json::value> single;
  single.push_back(std::move(value));
  return single;
}

}  // namespace

ArgumentValues collect_arguments(const MethodSignature& signature,
                                 const std::vector<std::optional<std::string>>& segments,
                                 std::string_view body) {
  std::vector<const Parameter*> inputs;
  for (const Parameter& parameter : signature.parameters) {
    if (!parameter.out) inputs.push_back(&parameter);
  }
  // For example, with 3 inputs and 1 segment, 2 inputs are left over, so a `_parameters` array of
  // 3 is refused.
  if (segments.size() > inputs.size()) {
    throw CallRefused("O método " + signature.name + " recebe " + std::to_string(inputs.size()) +
                      " argumentos, o caminho traz " + std::to_string(segments.size()));
  }
  // The body is parsed even when no input is left over, so invalid JSON is still refused.
  std::vector<boost::json::value> from_body = body_values(body);
  const std::size_t left_over = inputs.size() - segments.size();
  if (from_body.size() > left_over) {
    throw CallRefused("O método " + signature.name + " recebe " + std::to_string(inputs.size()) +
                      " argumentos, a requisição traz mais");
  }

  ArgumentValues values;
  values.reserve(inputs.size());
  for (std::size_t i = 0; i < segments.size(); ++i)
    values.push_back(from_segment(*inputs[i], segments[i]));
  for (std::size_t i = 0; i < from_body.size(); ++i) {
    values.push_back(from_json(*inputs[segments.size() + i], std::move(from_body[i])));
  }
  // The first unfilled input is named. With 3 inputs, 1 segment and a single body value, inputs[2]
  // is reported as missing.
  if (values.size() < inputs.size()) refuse(*inputs[values.size()], "ausente");
  return values;
}

}  // namespace remote
