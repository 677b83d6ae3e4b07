#pragma once

// The list download frame that every GetListaXxx method is built on.
//
// A method with modes gives its inner statement (with its own ORDER BY), its
// key column, its log words and a function that fills one element from one
// row; the frame does the rest:
//
//   std::unique_ptr<TListaModulo> GetListaModulo(remote::CallContext& context, ...) {
//     return services::download_list<TListaModulo>(
//         context, {vTipo, vInicio, vFim}, inner_statement, "CD_MODULO",
//         {"módulos", "Módulo", "DESCRICAO", "Módulos"},
//         [](const services::RowView& row, TModulo& modulo) {
//           modulo.FCd_Modulo = row.text("CD_MODULO");
//           ...
//         });
//   }
//
// Count mode gives one element whose only filled field is the count (the
// element's FQtd_Registro; a class with another count field adds an overload of
// count_field() beside its declaration). Other modes fill one element per row,
// in row order, logging one progress line each. No row gives nullptr (nil).
// The closing lines are written whenever the method ends normally.
//
// A method that must log between opening and filling calls open_list() and
// build_list() itself; a method without modes (one fixed statement) calls
// fetch_list(). Nested arrays are filled inside the row function with
// query_elements(). The JSON twin of a method is json_twin(GetListaXxx(...)).
//
// Failure: database errors (db::DatabaseError) and refused values
// (db::InvalidSqlValue) leave the frame as they are; no closing line is
// written and nothing is returned. Whatever was built is released.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <boost/json/value.hpp>

#include "db/connection.h"
#include "db/result_set.h"
#include "remote/call_context.h"
#include "services/common/list_log.h"
#include "services/common/list_request.h"
#include "services/common/row_view.h"
#include "transfer/envelope_writer.h"
#include "transfer/list_holder.h"

namespace services {

// The field that carries the row count in count mode.
template <class Element>
std::string& count_field(Element& element) {
  return element.FQtd_Registro;
}

// Runs list_statement(request, inner_statement, key_column) on the call's
// connection and returns its rows.
db::ResultSet open_list(remote::CallContext& context, const ListRequest& request,
                        std::string_view inner_statement, std::string_view key_column);

namespace detail {

// One element per row, each filled by `fill` after its progress line; nullptr
// for no row.
template <transfer::TransferClass List, class Fill>
std::unique_ptr<List> rows_list(remote::CallContext& context, const db::ResultSet& rows,
                                const ListLog& words, Fill& fill) {
  if (rows.empty()) return nullptr;
  auto list = std::make_unique<List>();
  auto& items = transfer::list_items(*list);
  items.reserve(rows.size());
  for (std::size_t index = 0; index < rows.size(); ++index) {
    RowView row(rows, index);
    log_row(context, words, row);
    auto element = std::make_unique<transfer::list_element_t<List>>();
    fill(row, *element);
    items.push_back(std::move(element));
  }
  return list;
}

// The count statement's row as one element holding only the count.
template <transfer::TransferClass List>
std::unique_ptr<List> count_list(remote::CallContext& context, const db::ResultSet& rows,
                                 const ListLog& words) {
  if (rows.empty()) return nullptr;
  auto list = std::make_unique<List>();
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const std::string& total = rows.text(index, "QTD");
    log_count(context, words, total);
    auto element = std::make_unique<transfer::list_element_t<List>>();
    count_field(*element) = total;
    transfer::list_items(*list).push_back(std::move(element));
  }
  return list;
}

}  // namespace detail

// Turns the rows of a list statement into a list holder (nullptr for no row),
// logging as `words` says, and writes the closing lines. `fill(row, element)`
// copies one row into one element; it is not called in count mode.
template <transfer::TransferClass List, class Fill>
std::unique_ptr<List> build_list(remote::CallContext& context, ListMode mode,
                                 const db::ResultSet& rows, const ListLog& words, Fill&& fill) {
  std::unique_ptr<List> list = mode == ListMode::Count
                                   ? detail::count_list<List>(context, rows, words)
                                   : detail::rows_list<List>(context, rows, words, fill);
  log_closing(context, words);
  return list;
}

// The whole frame for a method with modes: open_list() then build_list().
template <transfer::TransferClass List, class Fill>
std::unique_ptr<List> download_list(remote::CallContext& context, const ListRequest& request,
                                    std::string_view inner_statement, std::string_view key_column,
                                    const ListLog& words, Fill&& fill) {
  db::ResultSet rows = open_list(context, request, inner_statement, key_column);
  return build_list<List>(context, list_mode(request.vTipo), rows, words,
                          std::forward<Fill>(fill));
}

// The frame for a method without modes: runs `statement` as it is and fills one
// element per row (no count mode, so the element needs no count field).
template <transfer::TransferClass List, class Fill>
std::unique_ptr<List> fetch_list(remote::CallContext& context, std::string_view statement,
                                 const ListLog& words, Fill&& fill) {
  db::ResultSet rows = context.connection().query(statement);
  std::unique_ptr<List> list = detail::rows_list<List>(context, rows, words, fill);
  log_closing(context, words);
  return list;
}

// A nested array: one element per row of `statement`, in its order, each
// filled by `fill(row, element)`; empty when there is no row. Logs nothing.
template <transfer::TransferClass Element, class Fill>
transfer::TransferArray<Element> query_elements(remote::CallContext& context,
                                                std::string_view statement, Fill&& fill) {
  db::ResultSet rows = context.connection().query(statement);
  transfer::TransferArray<Element> elements;
  elements.reserve(rows.size());
  for (std::size_t index = 0; index < rows.size(); ++index) {
    auto element = std::make_unique<Element>();
    fill(RowView(rows, index), *element);
    elements.push_back(std::move(element));
  }
  return elements;
}

// GetJSONListaXxx: the list GetListaXxx returned, marshalled (JSON null for
// nil) and then released, also when marshalling fails.
template <transfer::TransferClass List>
boost::json::value json_twin(std::unique_ptr<List> list) {
  return transfer::to_json(list.get());
}

}  // namespace services
