#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "db/connection_settings.h"

namespace db {

class Connection;

// A bounded set of connections shared by all remote calls. A call leases one
// connection, uses it alone and gives it back when the lease ends. Connections
// are opened on demand up to `capacity`; a caller finding none free waits up to
// `wait_timeout` and then gets a DatabaseError.
//
// A connection that reports its link gone is closed instead of being returned,
// and a connection found dead when leased is replaced by a fresh one, so one
// killed session never costs more than the statement that found it, and after
// a database outage the pool heals by itself: the links that died with it are
// dropped as they are found.
//
// Thread-safe.
class ConnectionPool {
 public:
  using Factory = std::function<std::unique_ptr<Connection>(const ConnectionSettings&)>;

  ConnectionPool(ConnectionSettings settings, std::size_t capacity,
                 std::chrono::milliseconds wait_timeout = std::chrono::seconds(30),
                 Factory factory = {});
  ~ConnectionPool();
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  // Exclusive use of one connection until destroyed.
  class Lease {
   public:
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    Connection& operator*() const { return *connection_; }
    Connection* operator->() const { return connection_.get(); }

   private:
    friend class ConnectionPool;
    Lease(ConnectionPool* pool, std::unique_ptr<Connection> connection);
    ConnectionPool* pool_;
    std::unique_ptr<Connection> connection_;
  };

  // Throws DatabaseError when none frees up in time, or when no connection can
  // be opened: then "Sem conexão com o banco de dados: " and the driver's text,
  // within the settings' login timeout. Nothing is kept of a failed attempt,
  // so the first lease after the database is back connects again.
  Lease lease();

  // Credentials for connections opened from now on (after a login retry).
  // Idle connections made with the old ones are closed.
  void update_settings(ConnectionSettings settings);

  std::size_t capacity() const { return capacity_; }
  // Connections currently open, idle or leased.
  std::size_t open_count() const;

 private:
  void give_back(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> open_new();
  void free_reserved_slot();

  const std::size_t capacity_;
  const std::chrono::milliseconds wait_timeout_;
  Factory factory_;

  mutable std::mutex mutex_;
  std::condition_variable available_;
  ConnectionSettings settings_;                    // guarded by mutex_
  std::vector<std::unique_ptr<Connection>> idle_;  // guarded by mutex_
  std::size_t open_ = 0;  // guarded by mutex_; idle + leased + being opened
};

}  // namespace db
