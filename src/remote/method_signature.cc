/*
 * Says whether a signature can be called over HTTP and gives the kind names used in registration
 * error messages.
 */
#include "remote/method_signature.h"

#include <algorithm>

namespace remote {

bool MethodSignature::can_travel() const {
  // A method with no arguments can travel, since none_of on an empty range is true.
  return std::none_of(parameters.begin(), parameters.end(),
                      [](const Parameter& p) { return p.kind == ArgKind::Object; });
}

std::string_view kind_name(ArgKind kind) {
  switch (kind) {
    case ArgKind::Text: return "text";
    case ArgKind::Int32: return "int32";
    case ArgKind::Int64: return "int64";
    case ArgKind::Boolean: return "boolean";
    case ArgKind::Json: return "json";
    case ArgKind::Object: return "object";
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer.
  return "?";
}

std::string_view kind_name(ResultKind kind) {
  switch (kind) {
    case ResultKind::None: return "none";
    case ResultKind::Text: return "text";
    case ResultKind::Int32: return "int32";
    case ResultKind::Int64: return "int64";
    case ResultKind::Boolean: return "boolean";
    case ResultKind::Json: return "json";
    case ResultKind::Transfer: return "transfer";
    case ResultKind::Stream: return "stream";
  }
  return "?";
}

}  // namespace remote
