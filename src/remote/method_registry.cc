#include "remote/method_registry.h"

#include <stdexcept>

namespace remote {

namespace detail {

namespace {

std::string describe(const Parameter& parameter) {
  return std::string(parameter.out ? "out " : "") + std::string(kind_name(parameter.kind));
}

}  // namespace

void check_handler_shape(const MethodSignature& signature, const HandlerShape& shape) {
  const auto fail = [&](const std::string& what) {
    throw std::invalid_argument("Method " + signature.name + ": " + what);
  };
  if (!signature.can_travel()) fail("an argument of kind object cannot be called remotely");
  if (shape.parameters.size() != signature.parameters.size()) {
    fail("declared " + std::to_string(signature.parameters.size()) + " arguments, handler takes " +
         std::to_string(shape.parameters.size()));
  }
  for (std::size_t i = 0; i < shape.parameters.size(); ++i) {
    const Parameter& declared = signature.parameters[i];
    const Parameter& taken = shape.parameters[i];
    if (declared.kind != taken.kind || declared.out != taken.out) {
      fail("argument " + declared.name + " declared " + describe(declared) + ", handler takes " +
           describe(taken));
    }
  }
  if (shape.result != signature.result) {
    fail("result declared " + std::string(kind_name(signature.result)) + ", handler returns " +
         std::string(kind_name(shape.result)));
  }
}

}  // namespace detail

void MethodRegistry::add_local(std::string name, std::vector<Parameter> parameters,
                               ResultKind result) {
  insert({MethodSignature{std::move(name), std::move(parameters), result}, Invoker{}});
}

const PublishedMethod* MethodRegistry::find(std::string_view name) const {
  const auto found = by_name_.find(std::string(name));
  return found == by_name_.end() ? nullptr : found->second;
}

void MethodRegistry::insert(PublishedMethod method) {
  if (method.signature.name.empty()) throw std::invalid_argument("Method without a name");
  if (by_name_.count(method.signature.name)) {
    throw std::invalid_argument("Method " + method.signature.name + " is already published");
  }
  methods_.push_back(std::make_unique<PublishedMethod>(std::move(method)));
  by_name_.emplace(methods_.back()->signature.name, methods_.back().get());
}

}  // namespace remote
