#pragma once

namespace db {

class Connection;

// Opens a transaction on a connection for its lifetime: everything done on the
// connection until commit() is one unit. Leaving the scope without commit()
// rolls back, so an exception never leaves half an upload behind.
class Transaction {
 public:
  explicit Transaction(Connection& connection);  // throws DatabaseError
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Makes the work permanent; throws DatabaseError (the guard then still rolls back).
  void commit();

 private:
  Connection& connection_;
  bool finished_ = false;
};

}  // namespace db
