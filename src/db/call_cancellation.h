#pragma once

#include <atomic>

namespace db {

// The server's word to the calls still running when a stop has waited long
// enough for them: go no further. A connection with one attached
// (Connection::set_cancellation) asks it before every statement, procedure
// call, transaction start and commit, and refuses once it is raised, so a call
// cancelled in the middle of an upload never commits: its writing stage fails,
// rolls back and takes its files back, and the call still answers.
//
// A statement already running in the database is not interrupted; the refusal
// comes with the next one. Raising is one-way. Thread-safe.
class CallCancellation {
 public:
  // The text of the error a cancelled call gets, which the device receives.
  static constexpr const char* kMessage = "Chamada cancelada: o servidor está parando";

  void cancel() noexcept { cancelled_.store(true, std::memory_order_release); }
  bool cancelled() const noexcept { return cancelled_.load(std::memory_order_acquire); }

  // Throws DatabaseError(kMessage) once cancelled; does nothing before.
  void check() const;

 private:
  std::atomic<bool> cancelled_{false};
};

}  // namespace db
