/*
 * Splits a remote-call request target into its method segment, argument segments and SESSIONID
 * parameter, and maps an HTTP verb plus method segment to a method name. parse_rest_target walks
 * the path segments with Boost.URL and requires the fixed service prefix. The dispatcher then
 * passes the method segment it returns to method_name_for.
 */
#include "remote/rest_target.h"

#include <array>

#include <boost/url/parse.hpp>
#include <boost/url/url_view.hpp>

#include "remote/call_refused.h"

namespace remote {

namespace {

// Each of these must equal the decoded path segment at the same position, as in
// /datasnap/rest/TServerMethods1/EchoString/abc.
constexpr std::array<std::string_view, 3> kServicePath = {"datasnap", "rest", "TServerMethods1"};
constexpr std::string_view kNullSegment = "null";
constexpr std::string_view kSessionParameter = "SESSIONID";

// Needs the same quote at both ends and at least two characters, so a lone quote does not count as
// quoted.
bool is_quoted(std::string_view name) {
  return name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
         name.back() == name.front();
}

}  // namespace

RestTarget parse_rest_target(std::string_view target) {
  const auto parsed = boost::urls::parse_origin_form(target);
  if (!parsed) throw MalformedTarget("Caminho da requisição malformado");
  const boost::urls::url_view url = *parsed;

  RestTarget result;
  std::size_t position = 0;
  bool trailing_empty = false;
  for (const auto& encoded : url.encoded_segments()) {
    // Only the last segment's value survives the loop: a path ending in "/" leaves an empty final
    // segment.
    trailing_empty = encoded.empty();
    if (position < kServicePath.size()) {
      if (encoded.decode() != kServicePath[position]) throw PathNotFound("Caminho desconhecido");
    } else if (position == kServicePath.size()) {
      result.method_segment = encoded.decode();
    } else if (encoded == kNullSegment) {
      result.segments.emplace_back(std::nullopt);
    } else {
      result.segments.emplace_back(encoded.decode());
    }
    ++position;
  }
  // A path shorter than the prefix, such as /datasnap/rest, is unknown. One that stops at the
  // prefix or has an empty method segment names no method.
  if (position < kServicePath.size()) throw PathNotFound("Caminho desconhecido");
  if (position == kServicePath.size() || result.method_segment.empty()) {
    throw CallRefused("Nenhum método indicado no caminho");
  }
  // Example: .../EchoString/abc/ gives segments {"abc", ""}, and the empty last one is dropped.
  // Only one is removed, so .../abc// keeps one empty segment.
  if (trailing_empty && !result.segments.empty()) result.segments.pop_back();

  for (const auto& parameter : url.params()) {
    // A later SESSIONID overrides an earlier one, and a key without "=" is ignored.
    if (parameter.key == kSessionParameter && parameter.has_value) {
      result.session_id = std::string(parameter.value);
    }
  }
  return result;
}

std::string method_name_for(std::string_view verb, std::string_view method_segment) {
  // Quoted names skip the verb prefixes: "\"SincronizarPedido\"" with POST calls SincronizarPedido
  // itself.
  if (is_quoted(method_segment)) {
    return std::string(method_segment.substr(1, method_segment.size() - 2));
  }
  const std::string name(method_segment);
  if (verb == "GET") return name;
  // Example: POST with segment Pedido calls updatePedido.
  if (verb == "POST") return "update" + name;
  if (verb == "PUT") return "accept" + name;
  if (verb == "DELETE") return "cancel" + name;
  throw CallRefused("Verbo HTTP não suportado: " + std::string(verb));
}

}  // namespace remote
