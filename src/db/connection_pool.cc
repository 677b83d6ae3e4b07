/*
 * Shares a bounded set of connections among threads. All shared state is guarded by mutex_ and the
 * available_ condition variable. open_ counts idle, leased and being-opened connections, and a
 * slot is reserved under the lock before a connection is opened outside it. lease() hands out a
 * Lease, whose destructor returns the connection through give_back(), and the pool keeps it only
 * if it is neither broken nor in a transaction. Lease construction and destruction keep the in-use
 * gauge; waits are counted separately.
 */
#include "db/connection_pool.h"

#include <string>
#include <utility>

#include "db/connection.h"
#include "db/database_error.h"
#include "metrics/server_metrics.h"

namespace db {

namespace {

// Leads the driver's text when a connection cannot be opened, so that a device
// (and the log) says plainly that the database is out of reach.
const std::string kUnreachable = "Sem conexão com o banco de dados: ";

}  // namespace

// A capacity of 0 becomes 1, since with no slots every lease would only time out. Without a
// factory, plain Connections are opened.
ConnectionPool::ConnectionPool(ConnectionSettings settings, std::size_t capacity,
                               std::chrono::milliseconds wait_timeout, Factory factory)
    : capacity_(capacity == 0 ? 1 : capacity),
      wait_timeout_(wait_timeout),
      factory_(factory
                   ? std::move(factory)
                   : [](const ConnectionSettings& s) { return std::make_unique<Connection>(s); }),
      settings_(std::move(settings)) {}

ConnectionPool::~ConnectionPool() = default;

ConnectionPool::Lease::Lease(ConnectionPool* pool, std::unique_ptr<Connection> connection)
    : pool_(pool), connection_(std::move(connection)) {
  metrics::server_metrics().pool_connections_in_use.add();
}

ConnectionPool::Lease::Lease(Lease&& other) noexcept
    : pool_(other.pool_), connection_(std::move(other.connection_)) {}

ConnectionPool::Lease::~Lease() {
  // A moved-from Lease holds no connection, so it neither touches the gauge nor returns anything.
  if (!connection_) return;  // moved away
  metrics::server_metrics().pool_connections_in_use.subtract();
  pool_->give_back(std::move(connection_));
}

ConnectionPool::Lease ConnectionPool::lease() {
  for (;;) {
    std::unique_ptr<Connection> candidate;
    {
      std::unique_lock lock(mutex_);
      // A wait is counted only when the caller really has to block.
      if (idle_.empty() && open_ >= capacity_) metrics::server_metrics().pool_waits.add();
      // wait_for with a predicate returns false only when the timeout expires with the condition
      // still unmet.
      bool ready = available_.wait_for(lock, wait_timeout_,
                                       [&] { return !idle_.empty() || open_ < capacity_; });
      if (!ready) {
        throw DatabaseError("Nenhuma conexão com o banco de dados ficou livre a tempo");
      }
      if (idle_.empty()) {
        ++open_;  // reserve the slot before connecting outside the lock
      } else {
        candidate = std::move(idle_.back());
        idle_.pop_back();
      }
    }
    // Connecting and the liveness round trip both run without the lock, so other callers are not
    // held up by network time.
    if (!candidate) return Lease(this, open_new());
    if (candidate->is_alive()) return Lease(this, std::move(candidate));
    // The dead connection is destroyed before the lock is taken, and the loop then tries another
    // idle connection or a fresh slot.
    candidate.reset();  // dead: close it and try the next one
    std::lock_guard lock(mutex_);
    --open_;
  }
}

std::unique_ptr<Connection> ConnectionPool::open_new() {
  ConnectionSettings settings;
  {
    std::lock_guard lock(mutex_);
    // Settings are copied under the lock because update_settings() may replace them concurrently.
    settings = settings_;
  }
  try {
    return factory_(settings);
  } catch (const DatabaseError& error) {
    free_reserved_slot();
    // The driver's SQL state and native code are kept, and only the message gains the prefix.
    throw DatabaseError(kUnreachable + error.what(), error.sql_state(), error.native_code());
  } catch (...) {
    free_reserved_slot();
    throw;
  }
}

void ConnectionPool::free_reserved_slot() {
  {
    std::lock_guard lock(mutex_);
    --open_;
  }
  available_.notify_one();
}

void ConnectionPool::give_back(std::unique_ptr<Connection> connection) {
  // Unusable connections are destroyed before locking, so their rollback and disconnect run
  // without holding the mutex.
  bool reusable = !connection->broken() && !connection->in_transaction();
  if (!reusable) connection.reset();
  {
    std::lock_guard lock(mutex_);
    if (reusable) {
      idle_.push_back(std::move(connection));
    } else {
      --open_;
    }
  }
  available_.notify_one();
}

void ConnectionPool::update_settings(ConnectionSettings settings) {
  std::vector<std::unique_ptr<Connection>> stale;
  {
    std::lock_guard lock(mutex_);
    settings_ = std::move(settings);
    // Idle connections are moved out under the lock and destroyed when stale goes out of scope,
    // outside it. notify_all because several slots may have opened at once.
    stale.swap(idle_);
    open_ -= stale.size();
  }
  available_.notify_all();
}

std::size_t ConnectionPool::open_count() const {
  std::lock_guard lock(mutex_);
  return open_;
}

}  // namespace db
