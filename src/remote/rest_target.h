#pragma once

// Reading the request target of a remote call:
//   /datasnap/rest/TServerMethods1/<method>/<segment>/...?SESSIONID=<id>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace remote {

struct RestTarget {
  // The method segment, percent-decoded, quotes kept ("\"SincronizarPedido\"").
  std::string method_segment;
  // One entry per argument segment, percent-decoded; a segment that is exactly
  // "null" is std::nullopt. A trailing "/" adds no segment.
  std::vector<std::optional<std::string>> segments;
  // The SESSIONID query parameter, when present.
  std::optional<std::string> session_id;
};

// Throws CallRefused when the target is malformed or does not name a method of
// TServerMethods1 under /datasnap/rest/.
RestTarget parse_rest_target(std::string_view target);

// The method a verb calls: GET the name itself; POST, PUT and DELETE "update",
// "accept" and "cancel" + name, unless the name is enclosed in double or single
// quotes, which are then removed and the name used with any verb. Throws
// CallRefused for any other verb.
std::string method_name_for(std::string_view verb, std::string_view method_segment);

}  // namespace remote
