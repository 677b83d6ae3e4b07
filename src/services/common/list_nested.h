#pragma once

// The nested arrays of a list (a customer's addresses and contacts), read once
// per window rather than once per row.
//
// A list with nested arrays describes each nested statement once and hands
// the frame a NestedLists (download_list() in list_download.h); its row
// function then takes each row's children from it:
//
//   services::NestedLists nested(context, {endereco_source(), contato_source()});
//   return services::download_list<TListaCliente>(context, request, source, words, nested,
//       [&nested](const RowView& row, TCliente& cliente) {
//         cliente.FEnderecoCliente =
//             nested.elements<TEnderecoCliente>(0, row.text("CD_CLIENTE"), fill_endereco);
//         ...
//       });
//
// Before the first row of a window is filled, the frame runs each nested
// statement for all the window's keys at once (bound values, at most
// kKeysPerStatement per statement) and groups the rows by key. Each row then
// gets the same children, in the same order, that its own statement would have
// given: the order is the statement's explicit ORDER BY, which must be total
// (end in a unique column). The per-row form stays for a statement that
// cannot be batched (NestedSource::per_row) and for the whole server
// (set_nested_lists_per_row()).
//
// Failure: database errors leave as they are. In the per-window form they
// arrive before the first row's progress line, in the per-row form after the
// lines of the rows already filled.

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/result_set.h"
#include "remote/call_context.h"
#include "services/common/row_view.h"
#include "transfer/transfer_class.h"

namespace services {

// One nested statement, written once for both forms:
//   per row:    select + " AND " + key + " = " + the parent's key, quoted
//   per window: select + " AND " + key + " IN (?, ?, ...)"
// each followed by " ORDER BY " + order.
struct NestedSource {
  // The statement up to and including its WHERE conditions ("AND" follows).
  std::string select;
  // The expression compared with the parent's key ("E.CD_CLIENTE"), fixed text.
  std::string key;
  // The column naming the parent's key, both in the list's rows and in this
  // statement's rows ("CD_CLIENTE").
  std::string column;
  // The order of one parent's children; ends in a unique column ("E.NREG").
  std::string order;
  // Run once per row even when the server batches nested statements.
  bool per_row = false;
};

// Whether every list reads its nested arrays once per row (false: once per
// window, the default). A server-wide setting, for a database where the
// batched statements misbehave; read when a NestedLists is made.
bool nested_lists_per_row();
void set_nested_lists_per_row(bool per_row);

// The per-row statement of `source` for the parent key `key`.
std::string nested_row_statement(const NestedSource& source, const std::string& key);
// The per-window statement of `source` for `count` bound keys.
std::string nested_window_statement(const NestedSource& source, std::size_t count);

class NestedLists {
 public:
  // Keys bound to one statement: Oracle accepts at most 1000 in an IN list.
  static constexpr std::size_t kKeysPerStatement = 500;

  NestedLists(remote::CallContext& context, std::vector<NestedSource> sources,
              std::size_t keys_per_statement = kKeysPerStatement);

  // Called by the frame before the rows of a window are filled: runs every
  // per-window statement for the distinct non-empty values of the sources'
  // column in `rows`.
  void load(const db::ResultSet& rows);

  // The children of the parent whose key is `key` in source number `which`,
  // each element filled by `fill(row, element)`; empty when there is none.
  template <transfer::TransferClass Element, class Fill>
  transfer::TransferArray<Element> elements(std::size_t which, const std::string& key,
                                            Fill&& fill) {
    transfer::TransferArray<Element> result;
    for_each(which, key, [&](const RowView& row) {
      auto element = std::make_unique<Element>();
      fill(row, *element);
      result.push_back(std::move(element));
    });
    return result;
  }

  // Calls `visit(row)` for each child row of `key` in source `which`, in order.
  template <class Visit>
  void for_each(std::size_t which, const std::string& key, Visit&& visit);

 private:
  struct ChildRow {
    const db::ResultSet* rows;
    std::size_t index;
  };
  struct Loaded {
    std::deque<db::ResultSet> results;  // deque: ChildRow pointers stay valid
    std::map<std::string, std::vector<ChildRow>> by_key;
  };

  bool per_row(std::size_t which) const;
  void load_source(std::size_t which, const std::vector<std::string>& keys);

  remote::CallContext& context_;
  std::vector<NestedSource> sources_;
  std::vector<Loaded> loaded_;
  std::size_t keys_per_statement_;
  bool all_per_row_;
};

template <class Visit>
void NestedLists::for_each(std::size_t which, const std::string& key, Visit&& visit) {
  if (per_row(which)) {
    db::ResultSet rows = context_.connection().query(nested_row_statement(sources_.at(which), key));
    for (std::size_t index = 0; index < rows.size(); ++index) visit(RowView(rows, index));
    return;
  }
  const auto& by_key = loaded_.at(which).by_key;
  auto found = by_key.find(key);
  if (found == by_key.end()) return;
  for (const ChildRow& child : found->second) visit(RowView(*child.rows, child.index));
}

}  // namespace services
