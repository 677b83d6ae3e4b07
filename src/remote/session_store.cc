/*
 * Keeps sessions in a map keyed by id, plus two idle lists in least-recently-released order, all
 * guarded by mutex_; each session's turn mutex serialises its calls. open() and try_open() count a
 * user under mutex_ through begin_use, which takes the session off its idle list, and the returned
 * Call holds the turn. ~Call ends the module's call, frees the turn and calls release(), which
 * puts the session back on an idle list. Eviction, expiry and reaping remove only idle sessions,
 * and the shared_ptrs they take are destroyed after mutex_ is unlocked.
 */
#include "remote/session_store.h"

#include <vector>

#include "metrics/server_metrics.h"
#include "remote/call_refused.h"
#include "remote/session_id.h"

namespace remote {

struct SessionStore::Session {
  std::string id;
  std::unique_ptr<SessionModule> module;
  // Locked by Call outside the store's mutex, so waiting for a busy session never holds the store
  // lock.
  std::mutex turn;  // held by the call that runs
  // The fields below are guarded by the store's mutex.
  std::size_t users = 0;  // calls running or waiting
  // A session with calls > 1 goes to used_again when idle; one that served a single call goes to
  // used_once and is evicted first.
  std::size_t calls = 0;  // calls begun since the session was opened
  std::chrono::steady_clock::time_point last_used;
  // The idle list the session stands in while users == 0, and where.
  std::list<Session*>* idle_list = nullptr;
  // Meaningful only while idle_list is not null; it lets removal from the list take constant time.
  std::list<Session*>::iterator idle_position;
};

// Locks the session's turn, after open_existing has released mutex_; this is where a call waits
// for a busy session.
SessionStore::Call::Call(SessionStore* store, std::shared_ptr<Session> session)
    : store_(store), session_(std::move(session)), turn_(session_->turn) {}

SessionStore::Call::Call(SessionStore* store, std::shared_ptr<Session> session,
                         std::unique_lock<std::mutex> turn)
    : store_(store), session_(std::move(session)), turn_(std::move(turn)) {}

SessionStore::Call::~Call() {
  if (!session_) return;
  // The connection goes back before the turn is freed, and the session becomes idle only after the
  // next call can take the turn.
  session_->module->end_call();
  turn_.unlock();
  store_->release(*session_);
}

const std::string& SessionStore::Call::session_id() const { return session_->id; }

SessionModule& SessionStore::Call::module() { return *session_->module; }

SessionStore::SessionStore(SessionOptions options, ModuleFactory make_module, Clock clock)
    : options_(options), make_module_(std::move(make_module)), clock_(std::move(clock)) {}

SessionStore::~SessionStore() = default;

SessionStore::Call SessionStore::open(const std::optional<std::string>& id) {
  if (id && !id->empty()) return open_existing(*id);
  return open_new();
}

SessionStore::Call SessionStore::open_existing(const std::string& id) {
  std::shared_ptr<Session> session;
  std::shared_ptr<Session> expired_session;  // freed outside the lock
  {
    std::lock_guard lock(mutex_);
    const auto found = sessions_.find(id);
    // A session that is found but expired is removed here rather than left for the reaper; both
    // cases throw the same SessionExpired.
    if (found != sessions_.end() && !expired(*found->second, clock_())) {
      session = found->second;
      begin_use(*session);
    } else if (found != sessions_.end()) {
      expired_session = take_idle(found->second.get());
    }
  }
  // begin_use has already counted this call, so the session can neither expire nor be evicted
  // while the Call waits for the turn.
  if (session) return Call(this, std::move(session));
  throw SessionExpired("Sessão " + id + " expirada ou inexistente");
}

std::optional<SessionStore::Call> SessionStore::try_open(const std::string& id) {
  std::lock_guard lock(mutex_);
  const auto found = sessions_.find(id);
  if (found == sessions_.end() || expired(*found->second, clock_())) return std::nullopt;
  const std::shared_ptr<Session>& session = found->second;
  // try_to_lock never waits, so it can run under mutex_. A running call holds the turn, and the
  // session is then left as it was.
  std::unique_lock turn(session->turn, std::try_to_lock);
  if (!turn.owns_lock()) return std::nullopt;
  begin_use(*session);
  return Call(this, session, std::move(turn));
}

SessionStore::Call SessionStore::open_new() {
  std::shared_ptr<Session> evicted;
  {
    std::lock_guard lock(mutex_);
    // Checked before a module is built, so a full store refuses without creating one; it is
    // checked again below because other threads may fill the store meanwhile.
    if (!make_room(evicted)) throw CallRefused("Número máximo de sessões atingido");
  }
  // The evicted session and its module are destroyed here, outside mutex_.
  evicted.reset();

  auto session = std::make_shared<Session>();
  session->id = new_session_id();
  // Built outside the lock, since constructing a module logs a line.
  session->module = make_module_();
  {
    std::lock_guard lock(mutex_);
    // On refusal, the new session and its module are freed on the way out, after the lock is gone.
    if (!make_room(evicted)) throw CallRefused("Número máximo de sessões atingido");
    begin_use(*session);
    // begin_use sets users and calls to 1 and finds no idle list, so the session enters the map
    // busy.
    session->last_used = clock_();
    sessions_.emplace(session->id, session);
  }
  return Call(this, std::move(session));
}

bool SessionStore::make_room(std::shared_ptr<Session>& evicted) {
  // Example: with max_sessions 10000 and 10000 live, one idle session is taken out; when all are
  // busy, the result is false.
  if (sessions_.size() < options_.max_sessions) return true;
  if (idle_.empty()) return false;
  evicted = take_idle(eviction_candidate());
  metrics::server_metrics().session_evictions.add();
  return true;
}

SessionStore::Session* SessionStore::eviction_candidate() const {
  // Sessions that served one call are evicted first; the front of each list is the one released
  // longest ago.
  return idle_.used_once.empty() ? idle_.used_again.front() : idle_.used_once.front();
}

std::shared_ptr<SessionStore::Session> SessionStore::take_idle(Session* session) {
  session->idle_list->erase(session->idle_position);
  session->idle_list = nullptr;
  const auto found = sessions_.find(session->id);
  // Moved out so that erasing the map entry does not free the session under mutex_.
  std::shared_ptr<Session> taken = std::move(found->second);
  sessions_.erase(found);
  return taken;
}

void SessionStore::begin_use(Session& session) {
  ++session.calls;
  // Only the first user of an idle session takes it off its list, since a session with users above
  // zero is on no list.
  if (session.users++ > 0 || !session.idle_list) return;
  session.idle_list->erase(session.idle_position);
  session.idle_list = nullptr;
}

bool SessionStore::expired(const Session& session,
                           std::chrono::steady_clock::time_point now) const {
  // A session with a running or waiting call never expires, however old last_used is.
  return session.users == 0 && now - session.last_used > options_.idle_timeout;
}

void SessionStore::release(Session& session) {
  std::lock_guard lock(mutex_);
  // Stamped at every release, so idle time counts from the end of the last call.
  session.last_used = clock_();
  if (--session.users > 0) return;
  // Appended at the end, which keeps each list in release order for eviction and reaping.
  session.idle_list = session.calls > 1 ? &idle_.used_again : &idle_.used_once;
  session.idle_position = session.idle_list->insert(session.idle_list->end(), &session);
}

std::size_t SessionStore::reap_expired() {
  std::vector<std::shared_ptr<Session>> gone;
  {
    std::lock_guard lock(mutex_);
    const auto now = clock_();
    for (std::list<Session*>* idle : {&idle_.used_once, &idle_.used_again}) {
      // Each list is oldest first, so the scan stops at the first session still within the
      // timeout.
      while (!idle->empty() && expired(*idle->front(), now))
        gone.push_back(take_idle(idle->front()));
    }
  }
  // Sessions in gone are freed when it goes out of scope, after the lock is released.
  metrics::server_metrics().sessions_expired.add(gone.size());
  return gone.size();
}

std::size_t SessionStore::size() const {
  std::lock_guard lock(mutex_);
  return sessions_.size();
}

}  // namespace remote
