#pragma once

// The published methods of TServerMethods1, each declared once. The wire layer
// reads a method's declaration to convert path segments and body into its
// arguments and its out arguments and result into the reply.
//
// Registering a method:
//
//   registry.add("FormataFone", {arg::text("Fone"), arg::text("Area")}, result::text,
//                [](remote::CallContext& context, const std::string& fone,
//                   const std::string& area) { return formata_fone(fone, area); });
//
//   registry.add("GerarPDF",
//                {arg::text("vTipoPedido"), arg::text("vCodigo"), arg::text("vTipoRelatorio"),
//                 arg::text("vOperador"), arg::int64("Size").as_out()},
//                result::stream,
//                [](remote::CallContext& context, const std::string& tipo, ...,
//                   std::int64_t& size) -> remote::Stream { ... });
//
// The handler's first parameter is the CallContext of the call (the session
// module: connection(), log(), options()); the others follow the declaration in
// order, with the C++ types listed in handler_adapter.h (std::string for text,
// std::int32_t, std::int64_t, bool, boost::json::value; a non-const reference
// for an out argument). Its return type matches the result kind: void, the
// same plain types, TransferObject or Stream (method_values.h). add() checks the
// handler against the declaration and throws std::invalid_argument when they
// differ, so a mistake shows at start-up, not on a device.
//
// Result kinds: list downloads return TransferObject (the envelope's JSON, null
// for a nil list), their JSON twins a boost::json::value already in its wire
// form, the dataset container of RetornaSelect a JsonText (declared
// result::json: the same on the wire), GerarPDF a Stream.
//
// Errors: a handler reports failure by throwing. Every exception becomes an
// error reply carrying what() (OperationAborted gives "Operation aborted").
//
// Where a call runs: on a worker thread (the default: the method may block on
// the database), or, for a method declared Placement::kInline, at once on the
// network thread that read the request. Inline methods must neither block nor
// touch the database (EchoString, FormataFone); they save the hand-over to a
// worker and back, which costs more than such a method itself.
//
// Methods that are published but cannot travel over HTTP (event handlers,
// helpers taking a table or a connection) are declared with add_local(); a
// remote call to them gets an error reply.
//
// Thread-safety: fill the registry at start-up; afterwards it is only read and
// may be shared by any number of threads.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "remote/handler_adapter.h"
#include "remote/method_signature.h"

namespace remote {

enum class Placement { kWorker, kInline };

struct PublishedMethod {
  MethodSignature signature;
  Invoker invoker;  // empty for methods that cannot be called remotely
  Placement placement = Placement::kWorker;

  bool callable() const { return static_cast<bool>(invoker); }
};

class MethodRegistry {
 public:
  MethodRegistry() = default;
  MethodRegistry(const MethodRegistry&) = delete;
  MethodRegistry& operator=(const MethodRegistry&) = delete;

  // Publishes a method that devices may call. Throws std::invalid_argument when
  // the name is taken, an argument is of kind Object, or the handler's
  // parameters or return type do not match the declaration.
  template <typename Handler>
  void add(std::string name, std::vector<Parameter> parameters, ResultKind result, Handler handler,
           Placement placement = Placement::kWorker) {
    std::function function{std::move(handler)};
    using Adapter = decltype(detail::adapter_for(&function));
    MethodSignature signature{std::move(name), std::move(parameters), result};
    detail::check_handler_shape(signature, Adapter::shape());
    insert({std::move(signature), Adapter::invoker(std::move(function)), placement});
  }

  // Lists a published method that refuses remote calls. Throws
  // std::invalid_argument when the name is taken.
  void add_local(std::string name, std::vector<Parameter> parameters, ResultKind result);

  // The method published under exactly this name, or nullptr.
  const PublishedMethod* find(std::string_view name) const;

  // Every published method, in the order of registration.
  const std::vector<std::unique_ptr<PublishedMethod>>& methods() const { return methods_; }

 private:
  void insert(PublishedMethod method);

  std::vector<std::unique_ptr<PublishedMethod>> methods_;
  std::unordered_map<std::string, const PublishedMethod*> by_name_;
};

}  // namespace remote
