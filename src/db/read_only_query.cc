#include "db/read_only_query.h"

#include <string>

#include "db/connection.h"
#include "db/transaction.h"

namespace db {
namespace {

// Oracle's driver stops a statement after the ODBC query timeout that the
// cursor sets. The stand-in's driver ignores that setting, so there the
// session's own limit is set for the statement and put back afterwards (a
// "SET STATEMENT ... FOR" prefix would do it in one statement, but the
// driver cannot prepare that form).
class SessionTimeLimit {
 public:
  SessionTimeLimit(Connection& connection, std::chrono::seconds limit)
      : connection_(connection), active_(limit.count() > 0 && !connection.dialect().is_oracle()) {
    if (active_) {
      connection_.execute("SET SESSION max_statement_time = " + std::to_string(limit.count()));
    }
  }
  ~SessionTimeLimit() {
    if (!active_) return;
    try {
      connection_.execute("SET SESSION max_statement_time = DEFAULT");
    } catch (...) {
      // Only a lost link fails here, and the pool drops a broken connection.
    }
  }
  SessionTimeLimit(const SessionTimeLimit&) = delete;
  SessionTimeLimit& operator=(const SessionTimeLimit&) = delete;

 private:
  Connection& connection_;
  bool active_;
};

}  // namespace

void read_only_query(Connection& connection, std::string_view sql, std::chrono::seconds time_limit,
                     const std::function<void(Cursor&)>& read, const Params& params) {
  Transaction transaction(connection);
  // The same text on Oracle and on the stand-in; it must open the transaction.
  connection.execute("SET TRANSACTION READ ONLY");
  {
    SessionTimeLimit limit(connection, time_limit);
    Cursor cursor = connection.open_cursor(sql, params, CursorOptions{time_limit});
    read(cursor);
  }
  transaction.commit();
}

}  // namespace db
