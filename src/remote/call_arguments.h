#pragma once

// Turning what a request carries into a method's input arguments.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "remote/handler_adapter.h"
#include "remote/method_signature.h"

namespace remote {

// The input arguments of `signature`, in order, each converted to its declared
// kind: first from the path `segments` (std::nullopt is a null value), then the
// ones left over from the JSON `body` — the elements of {"_parameters":[...]}
// when the body is exactly that object, otherwise the whole body as the next
// argument. A non-empty body must be valid JSON even when no argument is left
// for it.
//
// Throws CallRefused naming the argument when a value does not convert (a
// non-numeric integer, a number out of range), when arguments are missing or
// too many, or when the body is not valid JSON.
ArgumentValues collect_arguments(const MethodSignature& signature,
                                 const std::vector<std::optional<std::string>>& segments,
                                 std::string_view body);

}  // namespace remote
