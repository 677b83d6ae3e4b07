#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "db/connection_settings.h"
#include "db/parameters.h"
#include "db/procedure_call.h"
#include "db/result_set.h"

namespace db {

class FaultSwitch;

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

  // Asks the database whether the link still works (one round trip).
  bool is_alive();
  bool broken() const { return broken_; }

  // Tests only: `fault_switch` sees every query, execute, procedure call and
  // commit from now on and may fail one (see fault_switch.h); nullptr detaches.
  // It must outlive the connection or be detached first.
  void set_fault_switch(FaultSwitch* fault_switch) { fault_switch_ = fault_switch; }

 private:
  struct Handles;
  template <typename Work>
  auto guarded(Work&& work) -> decltype(work());
  const ProcedureDescription& describe(const std::string& package, const std::string& name);
  void set_autocommit(bool on);

  std::unique_ptr<Handles> handles_;
  std::map<std::string, ProcedureDescription> descriptions_;
  bool in_transaction_ = false;
  bool broken_ = false;
  FaultSwitch* fault_switch_ = nullptr;
};

}  // namespace db
