/*
 * Builds nested-array statements and reads a window's children in batches of bound keys, unless a
 * source or the server setting asks for one statement per row. load() collects each batched
 * source's distinct keys, and load_source() runs them in chunks and indexes the child rows by key.
 * for_each() then serves each parent from that index, or queries per row.
 */
#include "services/common/list_nested.h"

#include <algorithm>
#include <atomic>
#include <set>

#include "db/connection.h"
#include "db/sql_values.h"

namespace services {

namespace {

// Server-wide; each NestedLists reads it once, in its constructor, so a change only affects lists
// made afterwards.
std::atomic<bool> per_row_setting{false};

}  // namespace

bool nested_lists_per_row() { return per_row_setting.load(); }

void set_nested_lists_per_row(bool per_row) { per_row_setting.store(per_row); }

std::string nested_row_statement(const NestedSource& source, const std::string& key) {
  return source.select + " AND " + source.key + " = " + db::quoted(key) + " ORDER BY " +
         source.order;
}

std::string nested_window_statement(const NestedSource& source, std::size_t count) {
  std::string marks;
  for (std::size_t i = 0; i < count; ++i) marks += i == 0 ? "?" : ", ?";
  return source.select + " AND " + source.key + " IN (" + marks + ") ORDER BY " + source.order;
}

// A keys_per_statement of 0 is raised to 1, because load_source() steps through the keys by that
// amount.
NestedLists::NestedLists(remote::CallContext& context, std::vector<NestedSource> sources,
                         std::size_t keys_per_statement)
    : context_(context),
      sources_(std::move(sources)),
      loaded_(sources_.size()),
      keys_per_statement_(std::max<std::size_t>(keys_per_statement, 1)),
      all_per_row_(nested_lists_per_row()) {}

bool NestedLists::per_row(std::size_t which) const {
  return all_per_row_ || sources_.at(which).per_row;
}

void NestedLists::load(const db::ResultSet& rows) {
  for (std::size_t which = 0; which < sources_.size(); ++which) {
    // Cleared for every source, per-row ones included, so children read for an earlier window
    // never reach this one.
    loaded_[which] = {};
    if (per_row(which)) continue;
    std::set<std::string> seen;
    std::vector<std::string> keys;
    for (std::size_t index = 0; index < rows.size(); ++index) {
      const std::string& key = rows.text(index, sources_[which].column);
      // Empty keys are skipped and repeated keys kept once, so a parent whose key is empty finds
      // no children.
      if (!key.empty() && seen.insert(key).second) keys.push_back(key);
    }
    load_source(which, keys);
  }
}

// Rows of one key keep the statement's order: they are appended in the order
// the statement returns them, chunk after chunk, and a key lives in one chunk.
void NestedLists::load_source(std::size_t which, const std::vector<std::string>& keys) {
  const NestedSource& source = sources_[which];
  Loaded& loaded = loaded_[which];
  for (std::size_t first = 0; first < keys.size(); first += keys_per_statement_) {
    // With 1200 keys and 500 per statement, the chunks hold 500, 500 and 200 keys.
    const std::size_t count = std::min(keys_per_statement_, keys.size() - first);
    db::Params params(keys.begin() + first, keys.begin() + first + count);
    const db::ResultSet& result = loaded.results.emplace_back(
        context_.connection().query(nested_window_statement(source, count), params));
    for (std::size_t index = 0; index < result.size(); ++index) {
      loaded.by_key[result.text(index, source.column)].push_back({&result, index});
    }
  }
}

}  // namespace services
