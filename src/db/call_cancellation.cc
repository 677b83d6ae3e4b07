#include "db/call_cancellation.h"

#include "db/database_error.h"

namespace db {

void CallCancellation::check() const {
  if (cancelled()) throw DatabaseError(kMessage);
}

}  // namespace db
