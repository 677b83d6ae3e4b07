#pragma once

#include <string>
#include <vector>

#include "malformed_requests.h"

namespace reliability {

// One kind of hostile JSON body and how to make one.
struct JsonKind {
  const char* name;
  std::string (*make)(Random& random);
};

// Bodies for the uploads and JSON arguments: deep nesting, exotic numbers,
// broken UTF-8 and escapes, truncated or trailing text, envelopes with wrong
// types, classes, ids and fields, huge strings and arrays, pictures whose
// names and Base64 are hostile, and random JSON values.
const std::vector<JsonKind>& hostile_json_kinds();

// Where a hostile body goes: the POST targets of methods with a JSON argument.
const std::vector<std::string>& json_targets();

}  // namespace reliability
