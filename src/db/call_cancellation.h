#pragma once

#include <atomic>
#include <mutex>
#include <vector>

namespace db {

class Connection;

// The server's word to the calls still running when a stop has waited long
// enough for them: go no further. A connection with one attached
// (Connection::set_cancellation) asks it before every statement, procedure
// call, transaction start and commit, and refuses once it is raised, so a call
// cancelled in the middle of an upload never commits: its writing stage fails,
// rolls back and takes its files back, and the call still answers. Raising it
// also interrupts the statement each attached connection is running (one held
// by a lock, a long query), which then fails with the database's error.
//
// Raising is one-way. Thread-safe.
class CallCancellation {
 public:
  // The text of the error a cancelled call gets, which the device receives.
  static constexpr const char* kMessage = "Chamada cancelada: o servidor está parando";

  // Raises the cancellation and interrupts the attached connections' statements.
  void cancel() noexcept;
  bool cancelled() const noexcept { return cancelled_.load(std::memory_order_acquire); }

  // Throws DatabaseError(kMessage) once cancelled; does nothing before.
  void check() const;

  // Kept by Connection::set_cancellation: the connections cancel() interrupts.
  void attach(Connection& connection) const;
  void detach(Connection& connection) const;

 private:
  std::atomic<bool> cancelled_{false};
  mutable std::mutex mutex_;
  mutable std::vector<Connection*> attached_;  // guarded by mutex_
};

}  // namespace db
