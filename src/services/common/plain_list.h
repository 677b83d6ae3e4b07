#pragma once

// A plain list: one statement on the list frame, each row copied into one
// element, the standard five arguments. Such a list is declared as data in its
// own source and published by add_list() (list_methods.h); it has no method
// body of its own:
//
//   // get_lista_estoque.cc
//   namespace {
//   std::string GetListaEstoque_statement(const ListArguments& arguments) { ... }
//   void fill_estoque(const RowView& row, transfer::TEstoque& estoque) { ... }
//   }  // namespace
//
//   const PlainList<transfer::TListaEstoque> GetListaEstoque{
//       .subject = "Estoque",
//       .statement = GetListaEstoque_statement,
//       .key_column = "CD_PRODUTO",
//       .log = {"estoque", obtaining("estoque do produto", "CD_PRODUTO"),
//               "Atualização de estoque"},
//       .fill = fill_estoque,
//   };
//
//   // prices_methods.h:   extern const PlainList<transfer::TListaEstoque> GetListaEstoque;
//   // prices_methods.cc:  add_list(registry, GetListaEstoque);
//
// A list that needs more (a line logged before the statement, a value read
// first, nested arrays, a hook) keeps a method of its own on download_list().

#include <memory>
#include <string>

#include "remote/call_context.h"
#include "services/common/list_download.h"
#include "services/common/list_log.h"
#include "services/common/list_request.h"
#include "services/common/row_view.h"
#include "transfer/list_holder.h"

namespace services {

template <transfer::TransferClass List>
struct PlainList {
  using Element = transfer::list_element_t<List>;

  // Published as "GetLista" + subject and "GetJSONLista" + subject.
  const char* subject;
  // The inner statement, with its own ORDER BY, for the call's arguments.
  std::string (*statement)(const ListArguments& arguments);
  // A row is numbered and sent only when this column is not null.
  const char* key_column;
  ListLog log;
  // Copies one row into one element; not called in count mode.
  void (*fill)(const RowView& row, Element& element);

  // The list for one call (nullptr when there is no row), as download_list()
  // gives it: its errors leave as they are.
  std::unique_ptr<List> operator()(remote::CallContext& context,
                                   const ListArguments& arguments) const {
    return download_list<List>(context, arguments.request(), {statement(arguments), key_column},
                               log, fill);
  }
};

}  // namespace services
