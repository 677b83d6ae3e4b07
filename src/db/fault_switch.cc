/*
 * Counts each reported operation, shows it to the watcher before any throw, and fails the one
 * chosen by fail_at().
 */
#include "db/fault_switch.h"

#include "db/database_error.h"

namespace db {

void FaultSwitch::fail_at(std::size_t nth) {
  fail_at_ = nth;
  seen_.clear();
}

void FaultSwitch::before(Operation /*operation*/, std::string_view what) {
  if (watcher_) watcher_(what);
  seen_.emplace_back(what);
  // When fail_at_ is zero no count can match, since the size is at least one here.
  if (seen_.size() == fail_at_) throw DatabaseError("Falha provocada: " + std::string(what));
}

void FaultSwitch::after_commit() {
  if (watcher_) watcher_("COMMIT concluído");
}

}  // namespace db
