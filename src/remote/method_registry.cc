/*
 * Checks a handler's C++ shape against its declared signature and keeps the published methods.
 * Each one is owned by methods_ in registration order and looked up by name through by_name_.
 * add() runs check_handler_shape before insert(). add_local() goes straight to insert() with an
 * empty Invoker, so that method is listed but not callable.
 */
#include "remote/method_registry.h"

#include <stdexcept>

namespace remote {

namespace detail {

namespace {

// Renders a parameter for error messages; for example, an out Int64 argument reads "out int64".
std::string describe(const Parameter& parameter) {
  return std::string(parameter.out ? "out " : "") + std::string(kind_name(parameter.kind));
}

}  // namespace

// Checks in a fixed order: whether the method can travel, the argument count, each argument's kind
// and out flag by position, then the result. The first mismatch throws, so only one difference is
// reported.
void check_handler_shape(const MethodSignature& signature, const HandlerShape& shape) {
  const auto fail = [&](const std::string& what) {
    throw std::invalid_argument("Método " + signature.name + ": " + what);
  };
  if (!signature.can_travel()) fail("um argumento do tipo object não pode ser chamado remotamente");
  if (shape.parameters.size() != signature.parameters.size()) {
    fail("declarados " + std::to_string(signature.parameters.size()) +
         " argumentos, a função recebe " + std::to_string(shape.parameters.size()));
  }
  for (std::size_t i = 0; i < shape.parameters.size(); ++i) {
    const Parameter& declared = signature.parameters[i];
    const Parameter& taken = shape.parameters[i];
    if (declared.kind != taken.kind || declared.out != taken.out) {
      fail("argumento " + declared.name + " declarado " + describe(declared) +
           ", a função recebe " + describe(taken));
    }
  }
  if (shape.result != signature.result) {
    fail("resultado declarado " + std::string(kind_name(signature.result)) + ", a função devolve " +
         std::string(kind_name(shape.result)));
  }
}

}  // namespace detail

void MethodRegistry::add_local(std::string name, std::vector<Parameter> parameters,
                               ResultKind result) {
  // The empty Invoker makes callable() false. The signature is not checked here, so Object
  // arguments are accepted.
  insert({MethodSignature{std::move(name), std::move(parameters), result}, Invoker{}});
}

// Builds a std::string from the view, because by_name_ takes only std::string keys.
const PublishedMethod* MethodRegistry::find(std::string_view name) const {
  const auto found = by_name_.find(std::string(name));
  return found == by_name_.end() ? nullptr : found->second;
}

void MethodRegistry::insert(PublishedMethod method) {
  if (method.signature.name.empty()) throw std::invalid_argument("Método sem nome");
  // Both checks run before anything is stored, so a rejected method leaves the registry unchanged.
  if (by_name_.count(method.signature.name)) {
    throw std::invalid_argument("O método " + method.signature.name + " já está publicado");
  }
  methods_.push_back(std::make_unique<PublishedMethod>(std::move(method)));
  // The key copies the stored name, and the pointer targets the heap object owned by methods_.
  // That object stays put when the vector reallocates.
  by_name_.emplace(methods_.back()->signature.name, methods_.back().get());
}

}  // namespace remote
