#include "db/read_only_query.h"

#include "db/connection.h"
#include "db/transaction.h"

namespace db {

void read_only_query(Connection& connection, std::string_view sql,
                     std::chrono::seconds time_limit, const std::function<void(Cursor&)>& read,
                     const Params& params) {
  Transaction transaction(connection);
  // The same text on Oracle and on the stand-in; it must open the transaction.
  connection.execute("SET TRANSACTION READ ONLY");
  Cursor cursor = connection.open_cursor(sql, params, CursorOptions{time_limit});
  read(cursor);
  transaction.commit();
}

}  // namespace db
