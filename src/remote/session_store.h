#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "remote/session_module.h"

namespace remote {

struct SessionOptions {
  // A session ends after this long without a call (the devices expect 20 minutes).
  std::chrono::milliseconds idle_timeout = std::chrono::minutes(20);
  // Live sessions at most. A new session beyond it evicts an idle session:
  // the least recently used of those that served one call only, or, when
  // there is none, the least recently used of the others. A device that sends
  // no session id opens a session per call, each used once, so a flood of such
  // calls evicts only their own kind and never a device that keeps its
  // session. When every session is busy the new one is refused.
  std::size_t max_sessions = 10000;
  // How often the server frees expired sessions.
  std::chrono::milliseconds reap_interval = std::chrono::seconds(30);
};

// The live sessions, each with its session module. A call opens its session
// (or a new one), has the module to itself while it runs, and closes it; calls
// of one session therefore run one at a time, calls of different sessions in
// parallel.
//
// Thread-safe.
class SessionStore {
 public:
  using ModuleFactory = std::function<std::unique_ptr<SessionModule>()>;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  SessionStore(SessionOptions options, ModuleFactory make_module,
               Clock clock = &std::chrono::steady_clock::now);
  ~SessionStore();
  SessionStore(const SessionStore&) = delete;
  SessionStore& operator=(const SessionStore&) = delete;

  struct Session;

  // One call's hold on its session. While it lives the session cannot expire
  // or be evicted and its module belongs to this call alone. Destroying it ends
  // the call (the module returns its connection) and lets the next call in.
  class Call {
   public:
    Call(Call&& other) noexcept = default;
    Call& operator=(Call&&) = delete;
    ~Call();

    const std::string& session_id() const;
    SessionModule& module();

   private:
    friend class SessionStore;
    Call(SessionStore* store, std::shared_ptr<Session> session);
    Call(SessionStore* store, std::shared_ptr<Session> session, std::unique_lock<std::mutex> turn);

    SessionStore* store_;
    std::shared_ptr<Session> session_;
    std::unique_lock<std::mutex> turn_;
  };

  // Opens a call in session `id`, or in a new session (with a new module) when
  // `id` is absent or empty. Waits while another call of the same session
  // runs. Throws CallRefused when `id` is unknown or expired, or when a new
  // session is needed, the cap is reached and no session is idle.
  Call open(const std::optional<std::string>& id);

  // Opens a call in the live session `id` only when that needs no waiting:
  // nothing when the session is unknown, expired or running another call.
  std::optional<Call> try_open(const std::string& id);

  // Frees every session idle for longer than the idle timeout; returns how many.
  std::size_t reap_expired();

  std::size_t size() const;
  std::chrono::milliseconds idle_timeout() const { return options_.idle_timeout; }

 private:
  using SessionMap = std::unordered_map<std::string, std::shared_ptr<Session>>;

  Call open_existing(const std::string& id);
  Call open_new();
  bool expired(const Session& session, std::chrono::steady_clock::time_point now) const;
  // REQUIRES: mutex_ held. Makes room for one more session; false when none can go.
  bool make_room(std::shared_ptr<Session>& evicted);
  // REQUIRES: mutex_ held. The idle session to evict first (see
  // SessionOptions::max_sessions); idle_ must not be empty.
  Session* eviction_candidate() const;
  // REQUIRES: mutex_ held. Removes an idle session from the store and hands it
  // to the caller, who frees it outside the lock.
  std::shared_ptr<Session> take_idle(Session* session);
  // REQUIRES: mutex_ held. Counts one more call of `session`, taking it out of
  // its idle list when it was idle.
  void begin_use(Session& session);
  void release(Session& session);

  const SessionOptions options_;
  const ModuleFactory make_module_;
  const Clock clock_;

  // Sessions without a running or waiting call, least recently used first, so
  // eviction and expiry never scan the whole store: those that served one call
  // and those that served more.
  struct IdleLists {
    std::list<Session*> used_once;
    std::list<Session*> used_again;
    bool empty() const { return used_once.empty() && used_again.empty(); }
  };

  mutable std::mutex mutex_;
  SessionMap sessions_;  // guarded by mutex_
  IdleLists idle_;       // guarded by mutex_
};

}  // namespace remote
