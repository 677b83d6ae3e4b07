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
};

SessionStore::Call::Call(SessionStore* store, std::shared_ptr<Session> session)
    : store_(store), session_(std::move(session)), turn_(session_->turn) {}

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
      ++session->users;
      usable = true;
    } else if (found != sessions_.end()) {
      session = std::move(found->second);  // freed below, outside the lock
      sessions_.erase(found);
    }
  }
  if (usable) return Call(this, std::move(session));
  throw CallRefused("Session " + id + " expired or not found");
}

SessionStore::Call SessionStore::open_new() {
  std::shared_ptr<Session> evicted;
  {
    std::lock_guard lock(mutex_);
    if (!make_room(evicted)) throw CallRefused("Too many sessions");
  }
  evicted.reset();

  auto session = std::make_shared<Session>();
  session->id = new_session_id();
  session->module = make_module_();
  {
    std::lock_guard lock(mutex_);
    if (!make_room(evicted)) throw CallRefused("Too many sessions");
    session->users = 1;
    session->last_used = clock_();
    sessions_.emplace(session->id, session);
  }
  return Call(this, std::move(session));
}

bool SessionStore::make_room(std::shared_ptr<Session>& evicted) {
  if (sessions_.size() < options_.max_sessions) return true;
  auto oldest = sessions_.end();
  for (auto it = sessions_.begin(); it != sessions_.end(); ++it) {
    if (it->second->users > 0) continue;
    if (oldest == sessions_.end() || it->second->last_used < oldest->second->last_used) oldest = it;
  }
  if (oldest == sessions_.end()) return false;
  evicted = std::move(oldest->second);
  sessions_.erase(oldest);
  return true;
}

bool SessionStore::expired(const Session& session, std::chrono::steady_clock::time_point now) const {
  return session.users == 0 && now - session.last_used > options_.idle_timeout;
}

void SessionStore::release(Session& session) {
  std::lock_guard lock(mutex_);
  --session.users;
  session.last_used = clock_();
}

std::size_t SessionStore::reap_expired() {
  std::vector<std::shared_ptr<Session>> gone;
  {
    std::lock_guard lock(mutex_);
    const auto now = clock_();
    for (auto it = sessions_.begin(); it != sessions_.end();) {
      if (expired(*it->second, now)) {
        gone.push_back(std::move(it->second));
        it = sessions_.erase(it);
      } else {
        ++it;
      }
    }
  }
  return gone.size();
}

std::size_t SessionStore::size() const {
  std::lock_guard lock(mutex_);
  return sessions_.size();
}

}  // namespace remote
