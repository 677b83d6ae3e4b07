#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <boost/json/value.hpp>

#include "remote/method_registry.h"

namespace test_support {

// Calls the published method `name` as the wire layer does once it has read
// the request: `arguments` are the input arguments, already of their declared
// kinds (texts as strings, integers as numbers). Returns the result value.
inline boost::json::value call_published(const remote::MethodRegistry& registry,
                                         remote::CallContext& context, std::string_view name,
                                         remote::ArgumentValues arguments) {
  const remote::PublishedMethod* method = registry.find(name);
  if (method == nullptr || !method->callable()) {
    throw std::invalid_argument("no callable method " + std::string(name));
  }
  remote::CallOutcome outcome = method->invoker(context, arguments);
  return outcome.result ? std::move(*outcome.result) : boost::json::value();
}

}  // namespace test_support
