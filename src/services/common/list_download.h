#pragma once

// The list download frame that every GetListaXxx method is built on. A plain
// list (one statement, one element per row, the standard five arguments) does
// not call it itself: it is declared as data, see plain_list.h.
//
// A method with modes gives its source (inner statement with its own ORDER BY
// and its key column), its log lines and a function that fills one element
// from one row; the frame does the rest:
//
//   std::unique_ptr<TListaModulo> GetListaModulo(remote::CallContext& context, ...) {
//     return services::download_list<TListaModulo>(
//         context, {vTipo, vInicio, vFim}, {modulo_statement(), "CD_MODULO"},
//         {"módulos", services::obtaining("Módulo", "DESCRICAO"), "Módulos"},
//         [](const services::RowView& row, TModulo& modulo) {
//           modulo.FCd_Modulo = row.text("CD_MODULO");
//           ...
//         });
//   }
//
// Count mode gives one element whose only filled field is the count (the
// element's FQtd_Registro; a class with another count field declares an
// overload of count_field() beside itself, see ut_imagem_produto.h). Other
// modes fill one element per row, in row order, logging one progress line
// each. No row gives nullptr (nil). The closing lines are written whenever the
// method ends normally. A method that must act once its statement returned
// rows (a picture list empties its scratch folder, count mode included) gives
// a `rows_found` hook, called before the first row is walked.
//
// A method that must log between opening and filling calls open_list() and
// build_list() itself; a method without modes (one fixed statement) calls
// fetch_list(). Nested arrays come from a NestedLists handed to
// download_list(), which reads them once per window (list_nested.h); a nested
// statement outside that frame runs through query_elements(). The method is
// published, with its JSON twin, by add_list() (list_methods.h); no method
// source sees the JSON library.
//
// Failure: database errors (db::DatabaseError) and refused values
// (db::InvalidSqlValue) leave the frame as they are, and so does whatever the
// row function or the hook throws; no closing line is written and nothing is
// returned. Whatever was built is released.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "db/connection.h"
#include "db/result_set.h"
#include "remote/call_context.h"
#include "services/common/list_log.h"
#include "services/common/list_nested.h"
#include "services/common/list_request.h"
#include "services/common/list_statement.h"
#include "services/common/row_view.h"
#include "transfer/list_holder.h"

namespace services {

// Called once when a list statement returned at least one row.
using RowsFound = std::function<void()>;

// The field that carries the row count in count mode.
template <class Element>
std::string& count_field(Element& element) {
  return element.FQtd_Registro;
}

// Runs list_statement(request, source) with source.params on the call's
// connection and returns its rows.
db::ResultSet open_list(remote::CallContext& context, const ListRequest& request,
                        const ListSource& source);

namespace detail {

// One element per row, each filled by `fill` after its progress line.
template <transfer::TransferClass List, class Fill>
std::unique_ptr<List> rows_list(remote::CallContext& context, const db::ResultSet& rows,
                                const ListLog& words, Fill& fill) {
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
// logging as `words` says, and writes the closing lines. `rows_found()` runs
// first when there is a row; `fill(row, element)` copies one row into one
// element and is not called in count mode.
template <transfer::TransferClass List, class Fill>
std::unique_ptr<List> build_list(remote::CallContext& context, ListMode mode,
                                 const db::ResultSet& rows, const ListLog& words, Fill&& fill,
                                 const RowsFound& rows_found = {}) {
  std::unique_ptr<List> list;
  if (!rows.empty()) {
    if (rows_found) rows_found();
    list = mode == ListMode::Count ? detail::count_list<List>(context, rows, words)
                                   : detail::rows_list<List>(context, rows, words, fill);
  }
  log_closing(context, words);
  return list;
}

// The whole frame for a method with modes: open_list() then build_list().
template <transfer::TransferClass List, class Fill>
std::unique_ptr<List> download_list(remote::CallContext& context, const ListRequest& request,
                                    const ListSource& source, const ListLog& words, Fill&& fill,
                                    const RowsFound& rows_found = {}) {
  db::ResultSet rows = open_list(context, request, source);
  return build_list<List>(context, list_mode(request.vTipo), rows, words, std::forward<Fill>(fill),
                          rows_found);
}

// The same for a method with nested arrays: before the first row is filled,
// `nested` reads the children of every row of the window (not in count mode,
// which fills no row).
template <transfer::TransferClass List, class Fill>
std::unique_ptr<List> download_list(remote::CallContext& context, const ListRequest& request,
                                    const ListSource& source, const ListLog& words,
                                    NestedLists& nested, Fill&& fill) {
  db::ResultSet rows = open_list(context, request, source);
  const ListMode mode = list_mode(request.vTipo);
  if (mode != ListMode::Count && !rows.empty()) nested.load(rows);
  return build_list<List>(context, mode, rows, words, std::forward<Fill>(fill));
}

// The frame for a method without modes: runs `statement` as it is and fills one
// element per row (no count mode, so the element needs no count field).
template <transfer::TransferClass List, class Fill>
std::unique_ptr<List> fetch_list(remote::CallContext& context, std::string_view statement,
                                 const ListLog& words, Fill&& fill) {
  db::ResultSet rows = context.connection().query(statement);
  std::unique_ptr<List> list;
  if (!rows.empty()) list = detail::rows_list<List>(context, rows, words, fill);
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

}  // namespace services
