#pragma once

// Publishing list downloads: one line per list publishes GetListaXxx and its
// JSON twin GetJSONListaXxx.
//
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
#include "transfer/envelope_writer.h"

namespace services {

// vData, vCd_Operador, vTipo (text), vInicio, vFim (int32): the arguments most
// list downloads take.
std::vector<remote::Parameter> standard_list_arguments();

namespace detail {

template <class Function>
struct ListMethod;

template <class List, class... Args>
struct ListMethod<std::unique_ptr<List> (*)(remote::CallContext&, Args...)> {
  template <auto Method>
  static void publish(remote::MethodRegistry& registry, std::string_view subject,
                      const std::vector<remote::Parameter>& arguments) {
    registry.add("GetLista" + std::string(subject), arguments, remote::result::transfer,
                 [](remote::CallContext& context, Args... args) {
                   return remote::TransferObject{transfer::to_json(Method(context, args...).get())};
                 });
    registry.add("GetJSONLista" + std::string(subject), arguments, remote::result::json,
                 [](remote::CallContext& context, Args... args) {
                   return transfer::to_json(Method(context, args...).get());
                 });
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

}  // namespace services
