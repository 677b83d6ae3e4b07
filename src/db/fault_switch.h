#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace db {

// What a fault switch counts: everything a connection sends to the database
// on a method's behalf.
enum class Operation { Query, Execute, Procedure, Commit };

// Makes one database operation fail on purpose, so that a test can prove every
// failure point of a method rolls back and cleans up. A connection with a
// switch attached (Connection::set_fault_switch) calls before() ahead of each
// query, execute, procedure call and commit; the switch counts them and throws
// for the one it was told to fail, before anything reaches the database.
// Production code never attaches one.
//
// Not thread-safe: one switch, one connection, one test.
class FaultSwitch {
 public:
  // From now on, fails the `nth` operation (1-based); 0 fails none. Starts
  // counting afresh.
  void fail_at(std::size_t nth);

  // Operations seen since the last fail_at(), the failed one included.
  std::size_t count() const { return seen_.size(); }
  // Their texts in order: the statement, the procedure's name, or "COMMIT".
  const std::vector<std::string>& seen() const { return seen_; }
  // Whether the chosen operation has been reached (and failed).
  bool tripped() const { return fail_at_ != 0 && seen_.size() >= fail_at_; }

  // Counts one operation; throws DatabaseError("Falha provocada: " + what)
  // when it is the chosen one.
  void before(Operation operation, std::string_view what);

  // For tests that stop a whole process at each step of a method (a kill in
  // the middle of an upload): `watcher` runs at every step — before each
  // operation with its text, ahead of any failure, and after each commit that
  // succeeded with "COMMIT concluído". An empty watcher stops watching.
  using Watcher = std::function<void(std::string_view step)>;
  void watch(Watcher watcher) { watcher_ = std::move(watcher); }
  // A commit succeeded; only the watcher sees it (it is not an operation).
  void after_commit();

 private:
  Watcher watcher_;
  std::size_t fail_at_ = 0;
  std::vector<std::string> seen_;
};

}  // namespace db
