/*
 * Keeps a one-way flag and the list of connections to interrupt. cancel() raises the flag first,
 * so a connection that checks afterwards refuses, and then interrupts every attached connection.
 */
#include "db/call_cancellation.h"

#include <algorithm>

#include "db/connection.h"
#include "db/database_error.h"

namespace db {

void CallCancellation::cancel() noexcept {
  cancelled_.store(true, std::memory_order_release);
  std::lock_guard lock(mutex_);
  // The interrupts run under the mutex, so the list cannot change while it is being walked.
  for (Connection* connection : attached_) connection->interrupt();
}

void CallCancellation::check() const {
  if (cancelled()) throw DatabaseError(kMessage);
}

void CallCancellation::attach(Connection& connection) const {
  std::lock_guard lock(mutex_);
  attached_.push_back(&connection);
}

void CallCancellation::detach(Connection& connection) const {
  std::lock_guard lock(mutex_);
  // Every entry for this connection is removed; nothing happens if it is absent.
  attached_.erase(std::remove(attached_.begin(), attached_.end(), &connection), attached_.end());
}

}  // namespace db
