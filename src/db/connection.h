#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "db/connection_settings.h"
#include "db/cursor.h"
#include "db/parameters.h"
#include "db/procedure_call.h"
#include "db/result_set.h"

namespace db {

// One open connection to the ERP database. Not thread-safe: one caller at a
// time (the pool hands each connection to one call). Statements commit on their
// own unless a Transaction is open.
//
// Every failure is a DatabaseError carrying the database's message. A failure
// that means the link is gone marks the connection broken(); it stays usable
// after any other failure.
class Connection {
 public:
  // Connects at once; throws DatabaseError when the database refuses.
  explicit Connection(const ConnectionSettings& settings);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs a statement and returns all its rows. "?" marks a bound parameter.
  ResultSet query(std::string_view sql, const Params& params = {});
  // Runs a statement that returns no rows; the result is the rows it changed.
  std::int64_t execute(std::string_view sql, const Params& params = {});
  // Runs a statement and hands its rows over one at a time, typed (cursor.h).
  Cursor open_cursor(std::string_view sql, const Params& params = {},
                     const CursorOptions& options = {});

  // Calls a stored procedure (or function) described by the database's
  // ALL_ARGUMENTS: `arguments` fill the positions in order, positions not
  // given are sent as NULL, OUT values come back as text.
  ProcedureResult call_procedure(std::string_view package, std::string_view name,
                                 const Params& arguments = {});

  // Transaction control; use the Transaction guard rather than these.
  void begin_transaction();
  void commit();
  void rollback();
  bool in_transaction() const { return in_transaction_; }

  // The database product as its driver names it ("Oracle", "MariaDB").
  const std::string& product_name();

  // Asks the database whether the link still works (one round trip).
  bool is_alive();
  bool broken() const { return broken_; }

 private:
  struct Handles;
  template <typename Work>
  auto guarded(Work&& work) -> decltype(work());
  const ProcedureDescription& describe(const std::string& package, const std::string& name);
  void set_autocommit(bool on);

  std::unique_ptr<Handles> handles_;
  std::map<std::string, ProcedureDescription> descriptions_;
  std::string product_name_;
  bool in_transaction_ = false;
  bool broken_ = false;
};

}  // namespace db
