#pragma once

// Publishing list downloads: one line per list publishes GetListaXxx and its
// JSON twin GetJSONListaXxx.
//
//   services::add_list(registry, GetListaEstoque);   // a PlainList (plain_list.h)
//   services::add_list<&GetListaProduto>(registry, "Produto");
//   services::add_list<&GetListaImagem_Produto>(registry, "Imagem_Produto",
//       {text("vCd_Operador"), text("vTipo"), int32("vInicio"), int32("vFim")});
//
// `Method` is a GetListaXxx function, std::unique_ptr<TListaXxx>(remote::CallContext&,
// Args...), whose further parameters follow the declared arguments in order
// (by default the family's standard five). Both published methods call it
// with the call's arguments: GetListaXxx answers with the marshalled list
// holder, GetJSONListaXxx with the same JSON value; nil travels as null. The
// list is released after marshalling, also when marshalling fails.
//
// This header is the one place where a list meets the JSON library: include it
// only in a domain's registration table (<domain>_methods.cc).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "remote/call_context.h"
#include "remote/method_registry.h"
#include "remote/method_values.h"
#include "services/common/plain_list.h"
#include "transfer/envelope_writer.h"

namespace services {

// vData, vCd_Operador, vTipo (text), vInicio, vFim (int32): the arguments most
// list downloads take, the fields of ListArguments.
std::vector<remote::Parameter> standard_list_arguments();

namespace detail {

// Publishes "GetLista" + subject (the marshalled list holder) and
// "GetJSONLista" + subject (the same JSON value), both answering
// `run(context, args...)`; nil travels as null.
template <class... Args, class Run>
void publish_twins(remote::MethodRegistry& registry, std::string_view subject,
                   const std::vector<remote::Parameter>& arguments, Run run) {
  registry.add("GetLista" + std::string(subject), arguments, remote::result::transfer,
               [run](remote::CallContext& context, Args... args) {
                 return remote::TransferObject{transfer::to_json(run(context, args...).get())};
               });
  registry.add("GetJSONLista" + std::string(subject), arguments, remote::result::json,
               [run](remote::CallContext& context, Args... args) {
                 return transfer::to_json(run(context, args...).get());
               });
}

template <class Function>
struct ListMethod;

template <class List, class... Args>
struct ListMethod<std::unique_ptr<List> (*)(remote::CallContext&, Args...)> {
  template <auto Method>
  static void publish(remote::MethodRegistry& registry, std::string_view subject,
                      const std::vector<remote::Parameter>& arguments) {
    publish_twins<Args...>(registry, subject, arguments, Method);
  }
};

}  // namespace detail

// Publishes "GetLista" + subject and "GetJSONLista" + subject for `Method`.
// Throws std::invalid_argument when a name is taken or `arguments` does not
// fit the method's parameters.
template <auto Method>
void add_list(remote::MethodRegistry& registry, std::string_view subject,
              const std::vector<remote::Parameter>& arguments = standard_list_arguments()) {
  detail::ListMethod<decltype(Method)>::template publish<Method>(registry, subject, arguments);
}

// Publishes a plain list (plain_list.h) under its subject, with the standard
// five arguments. `list` is a namespace-scope object: it must outlive the
// registry. Throws std::invalid_argument when a name is taken.
template <transfer::TransferClass List>
void add_list(remote::MethodRegistry& registry, const PlainList<List>& list) {
  detail::publish_twins<const std::string&, const std::string&, const std::string&, int, int>(
      registry, list.subject, standard_list_arguments(),
      [&list](remote::CallContext& context, const std::string& vData,
              const std::string& vCd_Operador, const std::string& vTipo, int vInicio, int vFim) {
        return list(context, {vData, vCd_Operador, vTipo, vInicio, vFim});
      });
}

}  // namespace services
