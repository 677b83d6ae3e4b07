#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "db/cursor.h"
#include "db/parameters.h"

namespace db {

class Connection;

// Runs one query so that it can change nothing and cannot run for long: in a
// read-only transaction (the database refuses any write the statement tries,
// through a function it calls as well), stopped by the database after
// `time_limit`. `read` consumes the rows while the transaction is open; the
// transaction ends, with nothing to keep, when `read` returns or throws.
//
// The statement text is run as given: refusing what must not run (several
// statements, SELECT ... INTO, locks) is the caller's business.
// REQUIRES: no transaction is open on `connection`. Throws DatabaseError,
// the database's own text when it refused a write or stopped the statement.
void read_only_query(Connection& connection, std::string_view sql, std::chrono::seconds time_limit,
                     const std::function<void(Cursor&)>& read, const Params& params = {});

}  // namespace db
