/*
 * Opens one ODBC connection and runs everything a call sends to the database over it: queries,
 * row-count statements, cursors, stored routine calls and transaction control. Each entry point
 * first checks the attached cancellation and the test fault switch, then runs its work inside
 * guarded(), which sets broken_ when a DatabaseError reports the link lost. Running records the
 * executing statement's handle in running_ under running_mutex_, so interrupt() on another thread
 * can SQLCancel exactly that statement. Routine descriptions read from the database are cached per
 * connection in descriptions_, and transactions are kept by switching autocommit off until
 * commit() or rollback().
 */
#include "db/connection.h"

#include <cstdlib>

#include "db/call_cancellation.h"
#include "db/database_error.h"
#include "db/fault_switch.h"
#include "db/names.h"
#include "db/odbc_handle.h"
#include "db/statement.h"

namespace db {
namespace {

// Only the argument kinds with a typed output (dates, numbers) get their own kind; Text and
// anything else fall through to the text output.
odbc::OutputKind output_kind(const std::string& data_type) {
  switch (argument_type(data_type)) {
    case ArgumentType::DateTime: return odbc::OutputKind::DateTime;
    case ArgumentType::Number: return odbc::OutputKind::Number;
    case ArgumentType::Text: break;
  }
  return odbc::OutputKind::Text;
}

// The buffer is zeroed so the returned name always ends in a terminator, even when the driver
// fills less than the buffer.
std::string dbms_name(const odbc::Handle& dbc) {
  char name[128] = {0};
  SQLSMALLINT length = 0;
  odbc::check(SQLGetInfo(dbc.get(), SQL_DBMS_NAME, name, sizeof name, &length), dbc);
  return name;
}

// Oracle's client reads its language and character set from NLS_LANG. The
// server talks UTF-8 and the Brazilian conventions, so unless the operator set
// it, ask for exactly that before the first connection.
void default_client_language() { setenv("NLS_LANG", "BRAZILIAN PORTUGUESE_BRAZIL.AL32UTF8", 0); }

// Bounds the connect itself; must be set before SQLDriverConnect.
void set_login_timeout(const odbc::Handle& dbc, std::chrono::seconds timeout) {
  // Zero or a negative value keeps the driver's own login timeout. ODBC passes integer attributes
  // in the pointer argument itself, hence the cast of the count.
  if (timeout.count() <= 0) return;
  odbc::check(
      SQLSetConnectAttr(dbc.get(), SQL_ATTR_LOGIN_TIMEOUT,
                        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(timeout.count())), 0),
      dbc);
}

}  // namespace

struct Connection::Handles {
  odbc::Handle dbc;
};

// The order matters: NLS_LANG must be set before the driver connects, the login timeout before
// SQLDriverConnect, and the dialect read before prepare_session(), which depends on it.
Connection::Connection(const ConnectionSettings& settings) : handles_(std::make_unique<Handles>()) {
  default_client_language();
  handles_->dbc = odbc::Handle(SQL_HANDLE_DBC, odbc::environment());
  set_login_timeout(handles_->dbc, settings.login_timeout);
  std::string text = settings.odbc_connection_string();
  SQLRETURN rc = SQLDriverConnect(
      handles_->dbc.get(), nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
      static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  odbc::check(rc, handles_->dbc);
  dialect_ = Dialect::from_dbms_name(dbms_name(handles_->dbc));
  prepare_session();
}

// Oracle compares texts byte by byte. The stand-in's tables are binary too,
// but literals and expressions take the connection's collation, which the
// driver leaves case-insensitive; make it binary so NVL(x, 'a') = 'A' is false
// there as well.
void Connection::prepare_session() {
  if (dialect_.is_oracle()) return;
  // This goes through execute(), which is fine here because no cancellation or fault switch can be
  // attached yet while the constructor runs.
  execute("SET collation_connection = utf8mb4_bin");
}

Connection::~Connection() {
  // Undoes the attach made in set_cancellation(), so a later cancel no longer calls interrupt() on
  // this object.
  if (cancellation_) cancellation_->detach(*this);
  if (handles_ && handles_->dbc.get() != SQL_NULL_HANDLE) {
    // An open transaction is rolled back explicitly before disconnecting. Return codes are ignored
    // because a destructor cannot report them.
    if (in_transaction_) SQLEndTran(SQL_HANDLE_DBC, handles_->dbc.get(), SQL_ROLLBACK);
    SQLDisconnect(handles_->dbc.get());
  }
}

// Runs `work`, marking the connection broken when the failure says the link is gone.
template <typename Work>
auto Connection::guarded(Work&& work) -> decltype(work()) {
  // Only DatabaseError is examined. Any other exception passes untouched, and the rethrow keeps
  // the original error object.
  try {
    return work();
  } catch (const DatabaseError& error) {
    if (error.connection_lost()) broken_ = true;
    throw;
  }
}

namespace {

// A statement on `dbc` with `params` bound to the "?" marks of `sql`, ready to
// run. A statement run once is sent directly: preparing it first would cost a
// second exchange with the database for nothing.
std::unique_ptr<odbc::Statement> bound_statement(SQLHDBC dbc, std::string_view sql,
                                                 const Params& params) {
  // Parameters bind to positions counted from 1. For params {a, b}, a fills the first "?" and b
  // the second.
  auto statement = std::make_unique<odbc::Statement>(dbc);
  statement->run_directly(sql);
  for (std::size_t i = 0; i < params.size(); ++i) {
    statement->bind_input(static_cast<SQLUSMALLINT>(i + 1), params[i]);
  }
  return statement;
}

}  // namespace

// While it lives, interrupt() stops the statement it names. The cancellation
// is asked once the statement is named, so a cancel either finds the
// statement running or is seen by it before it starts.
class Connection::Running {
 public:
  // The handle is published before the cancellation check. A cancel that comes after the check
  // therefore finds running_ set and cancels the statement. If the check throws, the constructor
  // never completes, so the destructor will not run, and forget() must clear running_ here.
  Running(Connection& connection, const odbc::Statement& statement) : connection_(connection) {
    {
      std::lock_guard lock(connection_.running_mutex_);
      connection_.running_ = statement.handle().get();
    }
    try {
      connection_.refuse_if_cancelled();
    } catch (...) {
      forget();
      throw;
    }
  }
  ~Running() { forget(); }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  void forget() {
    std::lock_guard lock(connection_.running_mutex_);
    connection_.running_ = nullptr;
  }
  Connection& connection_;
};

// The previous cancellation is detached before the new one is attached. Passing the current
// pointer again detaches it and then attaches it anew.
void Connection::set_cancellation(const CallCancellation* cancellation) {
  if (cancellation_) cancellation_->detach(*this);
  cancellation_ = cancellation;
  if (cancellation_) cancellation_->attach(*this);
}

void Connection::interrupt() noexcept {
  std::lock_guard lock(running_mutex_);
  // The lock is held during SQLCancel. Every Running ends, clearing running_, before its statement
  // is destroyed, so the cancel never reaches a handle that has already been freed.
  if (running_ != nullptr) SQLCancel(static_cast<SQLHSTMT>(running_));
}

void Connection::refuse_if_cancelled() const {
  if (cancellation_) cancellation_->check();
}

// Running covers only execute(). A caller's fetch_all() or affected_rows() runs after running_ is
// cleared, so interrupt() does not reach it.
std::unique_ptr<odbc::Statement> Connection::run(std::string_view sql, const Params& params) {
  auto statement = bound_statement(handles_->dbc.get(), sql, params);
  Running running(*this, *statement);
  statement->execute();
  return statement;
}

ResultSet Connection::query(std::string_view sql, const Params& params) {
  // Order: a cancellation refuses first, then the fault switch may fail the query, and only then
  // is the database reached.
  refuse_if_cancelled();
  if (fault_switch_) fault_switch_->before(Operation::Query, sql);
  return guarded([&] { return run(sql, params)->fetch_all(); });
}

std::int64_t Connection::execute(std::string_view sql, const Params& params) {
  refuse_if_cancelled();
  if (fault_switch_) fault_switch_->before(Operation::Execute, sql);
  return guarded([&] { return run(sql, params)->affected_rows(); });
}

// Names are upper-cased, as ALL_ARGUMENTS stores them, and the cache key is built from the
// upper-cased form too.
const ProcedureDescription& Connection::describe_routine(std::string_view package,
                                                         std::string_view name) {
  return describe(to_upper(package), to_upper(name));
}

// The call text keeps the names exactly as given. For example, package "" with name "f" gives "f",
// and package "pk" gives "pk.f". Only a non-Oracle dialect needs the routine's description, which
// may cost a describe query.
std::string Connection::function_call(std::string_view package, std::string_view name,
                                      const std::vector<CallArgument>& arguments) {
  std::string qualified =
      package.empty() ? std::string(name) : std::string(package) + "." + std::string(name);
  const ProcedureDescription* routine =
      dialect_.is_oracle() ? nullptr : &describe_routine(package, name);
  return dialect_.function_call(qualified, arguments, routine);
}

Cursor Connection::open_cursor(std::string_view sql, const Params& params,
                               const CursorOptions& options) {
  // The Cursor constructor executes the statement, so guarded() covers execution. Fetch failures
  // later reach broken_ through the lambda, which captures this connection. No Running is created,
  // so interrupt() does not stop a cursor; its time limit bounds it instead.
  refuse_if_cancelled();
  return guarded([&] {
    return Cursor(bound_statement(handles_->dbc.get(), sql, params), options,
                  [this] { broken_ = true; });
  });
}

const ProcedureDescription& Connection::describe(const std::string& package,
                                                 const std::string& name) {
  // std::map keeps element addresses stable, so references returned for earlier routines stay
  // valid as new ones are added. A failed describe caches nothing.
  std::string qualified = package.empty() ? name : package + "." + name;
  if (auto found = descriptions_.find(qualified); found != descriptions_.end()) {
    return found->second;
  }
  Param package_param = package.empty() ? Param{} : Param{package};
  // This goes through query(), so on a cache miss the fault switch also sees the describe query. A
  // NULL package parameter stands for a stand-alone routine. Columns 0 to 3 of each row fill the
  // argument, and a NULL position becomes 1.
  ResultSet rows = query(describe_arguments_sql(), {package_param, name});
  std::vector<ProcedureArgument> arguments;
  for (const Row& row : rows.rows()) {
    arguments.push_back({row.text(0), row.is_null(1) ? 1 : std::stoi(row.text(1)),
                         direction_from_text(row.text(2)), row.text(3)});
  }
  return descriptions_.emplace(qualified, make_description(qualified, arguments)).first->second;
}

ProcedureResult Connection::call_procedure(std::string_view package, std::string_view name,
                                           const Params& arguments) {
  refuse_if_cancelled();
  if (fault_switch_) fault_switch_->before(Operation::Procedure, name);
  const ProcedureDescription& description = describe(to_upper(package), to_upper(name));
  // Fewer arguments than described are padded with NULL values below. For example, with three
  // described and one given, positions 2 and 3 get an empty Value.
  if (arguments.size() > description.arguments.size()) {
    throw DatabaseError(description.qualified_name + ": número de argumentos maior que o esperado");
  }
  std::vector<Value> values;
  for (std::size_t i = 0; i < description.arguments.size(); ++i) {
    // Every argument is converted before any statement exists, so a bad value fails before
    // anything reaches the database.
    try {
      values.push_back(
          argument_value(description.arguments[i], i < arguments.size() ? arguments[i] : Value{}));
    } catch (const InvalidSqlValue& error) {
      throw DatabaseError(description.qualified_name + ": " + error.what());
    }
  }
  return guarded([&] {
    odbc::Statement statement(handles_->dbc.get());
    statement.prepare(description.call_text());
    for (std::size_t i = 0; i < description.arguments.size(); ++i) {
      const ProcedureArgument& argument = description.arguments[i];
      const Value& value = values[i];
      auto position = static_cast<SQLUSMALLINT>(i + 1);
      // IN arguments bind as inputs. OUT and IN OUT arguments bind as outputs, with the IN OUT
      // flag set and an output kind taken from the declared data type.
      if (argument.direction == ArgumentDirection::In) {
        statement.bind_input(position, value);
      } else {
        statement.bind_output(position, value, argument.direction == ArgumentDirection::InOut,
                              output_kind(argument.data_type));
      }
    }
    {
      // Only the execute step can be interrupted; the scope ends before the results are read.
      Running running(*this, statement);
      statement.execute();
    }
    std::optional<std::string> return_value;
    // A function's return value is the first column of the first result row. No rows, or a NULL
    // there, leaves it empty.
    if (description.is_function) {
      ResultSet result = statement.fetch_all();
      if (!result.empty() && !result.row(0).is_null(0)) return_value = result.row(0).text(0);
    }
    // ODBC makes output parameter values available only after all pending results are consumed, so
    // this must come before output() is read.
    statement.finish_results();
    std::vector<std::optional<std::string>> values;
    for (std::size_t i = 0; i < description.arguments.size(); ++i) {
      values.push_back(statement.output(static_cast<SQLUSMALLINT>(i + 1)));
    }
    return ProcedureResult(description.arguments, std::move(values), std::move(return_value));
  });
}

void Connection::set_autocommit(bool on) {
  guarded([&] {
    auto value = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    odbc::check(SQLSetConnectAttr(handles_->dbc.get(), SQL_ATTR_AUTOCOMMIT,
                                  reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(value)), 0),
                handles_->dbc);
  });
}

void Connection::begin_transaction() {
  // Nesting is refused. The flag is set only after autocommit is off, so if that switch fails no
  // transaction is recorded.
  if (in_transaction_) throw DatabaseError("Já existe uma transação aberta nesta conexão");
  refuse_if_cancelled();
  set_autocommit(false);
  in_transaction_ = true;
}

void Connection::commit() {
  // The flag is cleared only after SQLEndTran succeeds. A failed commit leaves the connection
  // marked in a transaction, and the pool then discards it on return.
  refuse_if_cancelled();
  if (fault_switch_) fault_switch_->before(Operation::Commit, "COMMIT");
  guarded([&] {
    odbc::check(SQLEndTran(SQL_HANDLE_DBC, handles_->dbc.get(), SQL_COMMIT), handles_->dbc);
  });
  in_transaction_ = false;
  if (fault_switch_) fault_switch_->after_commit();
  set_autocommit(true);
}

void Connection::rollback() {
  // There is no cancellation check here, so a cancelled call can still roll back.
  in_transaction_ = false;
  guarded([&] {
    odbc::check(SQLEndTran(SQL_HANDLE_DBC, handles_->dbc.get(), SQL_ROLLBACK), handles_->dbc);
  });
  set_autocommit(true);
}

bool Connection::is_alive() {
  // A connection already marked broken answers without a round trip. A failed attribute query
  // counts as dead, and the verdict sticks through broken_.
  if (broken_) return false;
  SQLUINTEGER dead = SQL_CD_FALSE;
  SQLRETURN rc =
      SQLGetConnectAttr(handles_->dbc.get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
  if (!SQL_SUCCEEDED(rc) || dead == SQL_CD_TRUE) {
    broken_ = true;
    return false;
  }
  return true;
}

}  // namespace db
