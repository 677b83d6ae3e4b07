#include "db/transaction.h"

#include "db/connection.h"

namespace db {

Transaction::Transaction(Connection& connection) : connection_(connection) {
  connection_.begin_transaction();
}

Transaction::~Transaction() {
  if (finished_) return;
  try {
    connection_.rollback();
  } catch (...) {
    // A rollback that fails means the link is gone; the database discards the
    // open transaction with the session, and the connection is marked broken.
  }
}

void Transaction::commit() {
  connection_.commit();
  finished_ = true;
}

}  // namespace db
