#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "db/connection_settings.h"
#include "db/cursor.h"
#include "db/dialect.h"
#include "db/parameters.h"
#include "db/procedure_call.h"
#include "db/result_set.h"

namespace db {

class CallCancellation;
class FaultSwitch;
namespace odbc {
class Statement;
}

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

  // Which database this is (from the driver's DBMS name, read at connect)
  // and the SQL text that differs between the two; see dialect.h.
  const Dialect& dialect() const { return dialect_; }

  // Runs a statement and returns all its rows. "?" marks a bound parameter;
  // each is bound with its Value's kind (an empty text is NULL, numbers and
  // dates are typed). Stored SQL with ":name" parameters goes through
  // named_parameters.h first.
  ResultSet query(std::string_view sql, const Params& params = {});
  // Runs a statement that returns no rows; the result is the rows it changed.
  std::int64_t execute(std::string_view sql, const Params& params = {});
  // Runs a statement and hands its rows over one at a time, typed (cursor.h).
  Cursor open_cursor(std::string_view sql, const Params& params = {},
                     const CursorOptions& options = {});

  // Calls a stored procedure (or function) described by the database's
  // ALL_ARGUMENTS. arguments[0] fills position 1 (positions count from 1, as
  // ALL_ARGUMENTS does), and so on; positions not given are sent as NULL (an
  // argument with an Oracle DEFAULT thus gets NULL, not its default). Texts
  // given for NUMBER and DATE arguments are bound as numbers and dates
  // (argument_value() in procedure_call.h); a text that is neither is a
  // DatabaseError naming the argument, and nothing reaches the database. OUT
  // values come back as text, by name or by position (see ProcedureResult).
  ProcedureResult call_procedure(std::string_view package, std::string_view name,
                                 const Params& arguments = {});

  // The database's description of a routine (cached per connection). Throws
  // DatabaseError when ALL_ARGUMENTS does not know it.
  const ProcedureDescription& describe_routine(std::string_view package, std::string_view name);

  // The SQL text of a call of `package`.`name` ("" package for a stand-alone
  // routine) with positional and named arguments, in this connection's
  // dialect (Dialect::function_call): named on Oracle, by position on the
  // stand-in, whose description is read here.
  std::string function_call(std::string_view package, std::string_view name,
                            const std::vector<CallArgument>& arguments);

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

  // The cancellation of the call that holds the connection: once raised, every
  // query, execute, cursor, procedure call, transaction start and commit
  // throws DatabaseError(CallCancellation::kMessage) before reaching the
  // database (rollback still works), and the statement running at that moment
  // is interrupted. nullptr detaches; the session module attaches it for the
  // length of a call. It must outlive the connection or be detached first.
  void set_cancellation(const CallCancellation* cancellation);

  // Interrupts the query, execute or procedure call this connection is
  // running, from another thread (CallCancellation::cancel); it then fails
  // with the database's error. Does nothing between statements. Never throws.
  void interrupt() noexcept;

 private:
  struct Handles;
  class Running;
  // Runs a bound statement that interrupt() can stop.
  std::unique_ptr<odbc::Statement> run(std::string_view sql, const Params& params);
  template <typename Work>
  auto guarded(Work&& work) -> decltype(work());
  const ProcedureDescription& describe(const std::string& package, const std::string& name);
  void set_autocommit(bool on);
  // Throws when the call holding the connection was cancelled.
  void refuse_if_cancelled() const;

  void prepare_session();

  std::unique_ptr<Handles> handles_;
  Dialect dialect_;
  std::map<std::string, ProcedureDescription> descriptions_;
  bool in_transaction_ = false;
  bool broken_ = false;
  FaultSwitch* fault_switch_ = nullptr;
  const CallCancellation* cancellation_ = nullptr;
  std::mutex running_mutex_;
  void* running_ = nullptr;  // the statement handle interrupt() stops; guarded by running_mutex_
};

}  // namespace db
