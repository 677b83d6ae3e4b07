/*
 * Table-driven checks of parse_rest_target and method_name_for. A target under
 * /datasnap/rest/TServerMethods1 yields a method segment, percent-decoded argument segments and an
 * optional session id from the query. Targets outside that root, or that cannot be parsed, are
 * refused with distinct exception types. The HTTP verb chooses a prefix for the method name.
 */
#include "remote/rest_target.h"

#include <gtest/gtest.h>

#include "remote/call_refused.h"

namespace remote {
namespace {

using Segments = std::vector<std::optional<std::string>>;

TEST(RestTarget, ReadsMethodSegmentsAndSession) {
  struct Case {
    std::string target;
    std::string method;
    Segments segments;
    std::optional<std::string> session;
  };
  // Only one trailing slash is dropped, so "EchoString//" keeps one empty segment and "a//b/"
  // gives a, empty, b. Only the literal lowercase null becomes an absent value, while %6Eull
  // decodes to the text null. The SESSIONID key is matched case-sensitively, so sessionid is
  // ignored.
  const Case cases[] = {
      {"/datasnap/rest/TServerMethods1/EchoString/abc", "EchoString", {"abc"}, {}},
      {"/datasnap/rest/TServerMethods1/EchoString", "EchoString", {}, {}},
      {"/datasnap/rest/TServerMethods1/EchoString/", "EchoString", {}, {}},
      {"/datasnap/rest/TServerMethods1/EchoString//", "EchoString", {""}, {}},
      {"/datasnap/rest/TServerMethods1/M/a//b/", "M", {"a", "", "b"}, {}},
      {"/datasnap/rest/TServerMethods1/M/null/NULL/Null", "M", {std::nullopt, "NULL", "Null"}, {}},
      {"/datasnap/rest/TServerMethods1/M/%6Eull", "M", {"null"}, {}},
      {"/datasnap/rest/TServerMethods1/%22Sincronizar%22", "\"Sincronizar\"", {}, {}},
      {"/datasnap/rest/TServerMethods1/M/a%2Fb%20c", "M", {"a/b c"}, {}},
      {"/datasnap/rest/TServerMethods1/M/x?SESSIONID=abc123&y=1", "M", {"x"}, "abc123"},
      {"/datasnap/rest/TServerMethods1/M?sessionid=abc", "M", {}, {}},
  };
  for (const Case& c : cases) {
    const RestTarget target = parse_rest_target(c.target);
    EXPECT_EQ(target.method_segment, c.method) << c.target;
    EXPECT_EQ(target.segments, c.segments) << c.target;
    EXPECT_EQ(target.session_id, c.session) << c.target;
  }
}

// How a refused target is answered: outside the REST root 404, not a path at
// all 400, inside the root without a method an ordinary method error.
std::string refusal_kind(const char* target) {
  // Handlers are tried in order, so the two specific exceptions are named before the general
  // CallRefused handler is reached; "accepted" means nothing was thrown.
  try {
    parse_rest_target(target);
  } catch (const remote::PathNotFound&) {
    return "not found";
  } catch (const remote::MalformedTarget&) {
    return "malformed";
  } catch (const CallRefused&) {
    return "method error";
  }
  return "accepted";
}

TEST(RestTarget, RefusesTargetsOutsideTheService) {
  struct Case {
    const char* target;
    const char* kind;
  };
  const Case kCases[] = {
      {"/", "not found"},
      {"/datasnap/rest", "not found"},
      {"/datasnap/rest/Outra/EchoString", "not found"},
      {"/rest/TServerMethods1/EchoString", "not found"},
      {"/datasnap/rest/TServerMethods1", "method error"},
      {"/datasnap/rest/TServerMethods1/", "method error"},
      {"/datasnap/rest/TServerMethods1/M/%zz", "malformed"},
      {"http//x", "malformed"},
      {"*", "malformed"},
  };
  for (const Case& c : kCases) EXPECT_EQ(refusal_kind(c.target), c.kind) << c.target;
}

TEST(RestTarget, VerbChoosesTheMethodName) {
  struct Case {
    const char* verb;
    const char* segment;
    const char* name;
  };
  // A segment wrapped in a matching pair of double or single quotes is unwrapped and used with no
  // prefix, whatever the verb. With mismatched quotes it is kept whole and gets the prefix.
  const Case cases[] = {
      {"GET", "EchoString", "EchoString"},
      {"POST", "SincronizarPedido", "updateSincronizarPedido"},
      {"PUT", "SincronizarPedido", "acceptSincronizarPedido"},
      {"DELETE", "SincronizarPedido", "cancelSincronizarPedido"},
      {"POST", "\"SincronizarPedido\"", "SincronizarPedido"},
      {"DELETE", "'SincronizarPedido'", "SincronizarPedido"},
      {"GET", "\"EchoString\"", "EchoString"},
      {"POST", "\"Meio'", "update\"Meio'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(method_name_for(c.verb, c.segment), c.name) << c.verb << c.segment;
  EXPECT_THROW(method_name_for("PATCH", "EchoString"), CallRefused);
}

}  // namespace
}  // namespace remote
