#include "remote/session_store.h"

#include <vector>

#include "remote/call_refused.h"
#include "remote/session_id.h"

namespace remote {

struct SessionStore::Session {
  std::string id;
  std::unique_ptr<SessionModule> module;
  std::mutex turn;  // held by the call that runs
  std::size_t users = 0;  // calls running or waiting; guarded by the store's mutex
  std::chrono::steady_clock::time_point last_used;  // guarded by the store's mutex
  // Where the session stands in the store's idle list while users == 0;
  // guarded by the store's mutex.
  std::list<Session*>::iterator idle_position;
};

SessionStore::Call::Call(SessionStore* store, std::shared_ptr<Session> session)
    : store_(store), session_(std::move(session)), turn_(session_->turn) {}

SessionStore::Call::Call(SessionStore* store, std::shared_ptr<Session> session,
                         std::unique_lock<std::mutex> turn)
    : store_(store), session_(std::move(session)), turn_(std::move(turn)) {}

SessionStore::Call::~Call() {
  if (!session_) return;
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
  bool usable = false;
  {
    std::lock_guard lock(mutex_);
    const auto found = sessions_.find(id);
    if (found != sessions_.end() && !expired(*found->second, clock_())) {
      session = found->second;
      if (session->users++ == 0) idle_.erase(session->idle_position);
      usable = true;
    } else if (found != sessions_.end()) {
      session = std::move(found->second);  // freed below, outside the lock
      if (session->users == 0) idle_.erase(session->idle_position);
      sessions_.erase(found);
    }
  }
  if (usable) return Call(this, std::move(session));
  throw CallRefused("Sessão " + id + " expirada ou inexistente");
}

std::optional<SessionStore::Call> SessionStore::try_open(const std::string& id) {
  std::lock_guard lock(mutex_);
  const auto found = sessions_.find(id);
  if (found == sessions_.end() || expired(*found->second, clock_())) return std::nullopt;
  const std::shared_ptr<Session>& session = found->second;
  std::unique_lock turn(session->turn, std::try_to_lock);
  if (!turn.owns_lock()) return std::nullopt;
  if (session->users++ == 0) idle_.erase(session->idle_position);
  return Call(this, session, std::move(turn));
}

SessionStore::Call SessionStore::open_new() {
  std::shared_ptr<Session> evicted;
  {
    std::lock_guard lock(mutex_);
    if (!make_room(evicted)) throw CallRefused("Número máximo de sessões atingido");
  }
  evicted.reset();

  auto session = std::make_shared<Session>();
  session->id = new_session_id();
  session->module = make_module_();
  {
    std::lock_guard lock(mutex_);
    if (!make_room(evicted)) throw CallRefused("Número máximo de sessões atingido");
    session->users = 1;
    session->last_used = clock_();
    sessions_.emplace(session->id, session);
  }
  return Call(this, std::move(session));
}

bool SessionStore::make_room(std::shared_ptr<Session>& evicted) {
  if (sessions_.size() < options_.max_sessions) return true;
  if (idle_.empty()) return false;
  evicted = take_oldest_idle();
  return true;
}

std::shared_ptr<SessionStore::Session> SessionStore::take_oldest_idle() {
  Session* oldest = idle_.front();
  idle_.pop_front();
  const auto found = sessions_.find(oldest->id);
  std::shared_ptr<Session> taken = std::move(found->second);
  sessions_.erase(found);
  return taken;
}

bool SessionStore::expired(const Session& session, std::chrono::steady_clock::time_point now) const {
  return session.users == 0 && now - session.last_used > options_.idle_timeout;
}

void SessionStore::release(Session& session) {
  std::lock_guard lock(mutex_);
  session.last_used = clock_();
  if (--session.users == 0) session.idle_position = idle_.insert(idle_.end(), &session);
}

std::size_t SessionStore::reap_expired() {
  std::vector<std::shared_ptr<Session>> gone;
  {
    std::lock_guard lock(mutex_);
    const auto now = clock_();
    while (!idle_.empty() && expired(*idle_.front(), now)) gone.push_back(take_oldest_idle());
  }
  return gone.size();
}

std::size_t SessionStore::size() const {
  std::lock_guard lock(mutex_);
  return sessions_.size();
}

}  // namespace remote
