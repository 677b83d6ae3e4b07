/*
 * Exercises SessionStore with a clock the test moves by hand and session modules built over a pool
 * that cannot connect. open returns a Call that keeps its session busy until the Call is
 * destroyed, and idle time counts from the last open. The tests cover id format, reuse and idle
 * expiry, and the reaper. They also cover eviction at the cap, refusal when every session is busy,
 * one call at a time per session, and the non-blocking try_open.
 */
#include "remote/session_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "recording_log.h"
#include "remote/call_refused.h"
#include "test_server.h"

namespace remote {
namespace {

using Clock = std::chrono::steady_clock;

// A store whose clock the test moves by hand, with modules that reach no database.
class SessionStoreTest : public ::testing::Test {
 protected:
  // Both lambdas capture this, so a store made here must not outlive the fixture. The clock lambda
  // reads now_ on each call, so moving now_ moves the store's time.
  SessionStore make_store(SessionOptions options) {
    return SessionStore(
        options,
        [this] { return std::make_unique<SessionModule>(*pool_, log_.sink(), service_options_); },
        [this] { return now_; });
  }
  static SessionOptions options(std::size_t max_sessions = 100) {
    SessionOptions o;
    o.idle_timeout = std::chrono::minutes(20);
    o.max_sessions = max_sessions;
    return o;
  }
  // The Call is a temporary destroyed at the end of the return statement, so the session is idle
  // again by the time the id is returned.
  std::string open_and_close(SessionStore& store, const std::optional<std::string>& id = {}) {
    return store.open(id).session_id();
  }

  Clock::time_point now_ = Clock::time_point(std::chrono::hours(1));
  std::unique_ptr<db::ConnectionPool> pool_ = remote_test::unreachable_pool();
  remote_test::RecordingLog log_;
  ServiceOptions service_options_;
};

TEST_F(SessionStoreTest, NewSessionsGetDistinctIdsAndModules) {
  SessionStore store = make_store(options());
  SessionStore::Call a = store.open({});
  // An absent id and an empty id both open a new session.
  SessionStore::Call b = store.open(std::string());
  EXPECT_NE(a.session_id(), b.session_id());
  EXPECT_NE(&a.module(), &b.module());
  // Ids are 32 lowercase hexadecimal characters.
  EXPECT_EQ(a.session_id().find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(a.session_id().size(), 32u);
  EXPECT_EQ(store.size(), 2u);
  EXPECT_EQ(log_.count("ServerMethods - Criando FDPrincipal"), 2u);
}

TEST_F(SessionStoreTest, ReusedIdGetsTheSameModuleUntilIdleTooLong) {
  SessionStore store = make_store(options());
  const std::string id = open_and_close(store);
  SessionModule* module = &store.open(id).module();

  // Worked timing: the session is last used at T and reopened at T+20 min, which still counts as
  // alive, so the idle limit is inclusive. The next open, at T+40 min 1 ms, comes 20 min 1 ms
  // after that use, so the session has expired and is removed.
  now_ += std::chrono::minutes(20);
  EXPECT_EQ(&store.open(id).module(), module);  // used again: the idle time starts over
  now_ += std::chrono::minutes(20) + std::chrono::milliseconds(1);
  EXPECT_THROW(store.open(id), SessionExpired);
  EXPECT_EQ(store.size(), 0u);
  EXPECT_THROW(store.open(std::string("desconhecido")), SessionExpired);
}

TEST_F(SessionStoreTest, ReaperFreesOnlyIdleExpiredSessions) {
  SessionStore store = make_store(options());
  const std::string idle = open_and_close(store);
  SessionStore::Call busy = store.open({});
  now_ += std::chrono::minutes(30);
  const std::string fresh = open_and_close(store);

  // busy was also opened 30 minutes ago but is held by a Call, so only idle is reaped; fresh was
  // used at the current time.
  EXPECT_EQ(store.reap_expired(), 1u);
  EXPECT_EQ(store.size(), 2u);
  EXPECT_THROW(store.open(idle), SessionExpired);
  EXPECT_NO_THROW(store.open(fresh));
}

TEST_F(SessionStoreTest, CapEvictsTheLeastRecentlyUsedIdleSession) {
  SessionStore store = make_store(options(2));
  const std::string older = open_and_close(store);
  now_ += std::chrono::seconds(1);
  const std::string newer = open_and_close(store);
  now_ += std::chrono::seconds(1);
  open_and_close(store, older);  // now `newer` is the least recently used
  now_ += std::chrono::seconds(1);

  open_and_close(store);
  EXPECT_EQ(store.size(), 2u);
  EXPECT_NO_THROW(store.open(older));
  EXPECT_THROW(store.open(newer), SessionExpired);
}

TEST_F(SessionStoreTest, CapEvictsSessionsUsedOnceBeforeSessionsUsedAgain) {
  SessionStore store = make_store(options(3));
  const std::string device = open_and_close(store);
  open_and_close(store, device);  // a device that keeps its session, now the least recently used
  now_ += std::chrono::seconds(1);
  const std::string once_older = open_and_close(store);
  now_ += std::chrono::seconds(1);
  const std::string once_newer = open_and_close(store);

  // A session-less call at the cap: only sessions that served one call go,
  // the least recently used of them first.
  now_ += std::chrono::seconds(1);
  const std::string first_new = open_and_close(store);
  // device was last used before once_older, so this eviction shows that the used-once rule
  // outranks recency.
  EXPECT_THROW(store.open(once_older), SessionExpired);
  now_ += std::chrono::seconds(1);
  const std::string second_new = open_and_close(store);
  EXPECT_THROW(store.open(once_newer), SessionExpired);
  EXPECT_EQ(store.size(), 3u);

  // With no idle session used once, the least recently used of the others.
  now_ += std::chrono::seconds(1);
  open_and_close(store, first_new);
  now_ += std::chrono::seconds(1);
  open_and_close(store, second_new);
  now_ += std::chrono::seconds(1);
  open_and_close(store);
  // All three sessions have now served two calls, so device, the least recently used, is the one
  // evicted.
  EXPECT_THROW(store.open(device), SessionExpired);
  EXPECT_NO_THROW(store.open(first_new));
  EXPECT_NO_THROW(store.open(second_new));
}

TEST_F(SessionStoreTest, FloodOfSessionlessCallsLeavesEverySessionUsedTwiceAlive) {
  constexpr std::size_t kCap = 1000;
  constexpr std::size_t kDevices = 200;
  constexpr std::size_t kSessionlessCalls = 50000;
  SessionStore store = make_store(options(kCap));
  std::vector<std::string> devices;
  for (std::size_t i = 0; i < kDevices; ++i) {
    devices.push_back(open_and_close(store));
    open_and_close(store, devices.back());
    now_ += std::chrono::milliseconds(1);
  }
  const std::string once = open_and_close(store);
  // The 200 devices each served two calls, so the flood churns the other 800 slots of the cap of
  // 1000, and the once session is among the first to go.
  for (std::size_t i = 0; i < kSessionlessCalls; ++i) {
    open_and_close(store);
    now_ += std::chrono::milliseconds(1);
  }

  EXPECT_EQ(store.size(), kCap);
  EXPECT_THROW(store.open(once), SessionExpired) << "the flood evicts sessions used once";
  std::size_t alive = 0;
  for (const std::string& id : devices) {
    try {
      open_and_close(store, id);
      ++alive;
    } catch (const CallRefused&) {
    }
  }
  EXPECT_EQ(alive, kDevices);
}

TEST_F(SessionStoreTest, CapRefusesANewSessionWhenAllAreBusy) {
  SessionStore store = make_store(options(1));
  SessionStore::Call busy = store.open({});
  // With a cap of 1 and its only session held, no idle session can be evicted. open therefore
  // refuses and builds no second module, as the log count of one shows.
  try {
    store.open({});
    ADD_FAILURE() << "a second session was opened";
  } catch (const CallRefused& refused) {
    EXPECT_STREQ(refused.what(), "Número máximo de sessões atingido");
    EXPECT_EQ(dynamic_cast<const SessionExpired*>(&refused), nullptr)
        << "the device keeps no session to drop: an ordinary refusal";
  }
  EXPECT_EQ(log_.count("ServerMethods - Criando FDPrincipal"), 1u);
}

TEST_F(SessionStoreTest, SecondCallOfASessionWaitsForTheFirst) {
  SessionStore store = make_store(options());
  std::optional<SessionStore::Call> first(store.open({}));
  const std::string id = first->session_id();
  std::atomic<bool> second_running{false};
  std::thread second([&] {
    SessionStore::Call call = store.open(id);
    second_running = true;
  });
  // The 50 ms sleep gives the second thread time to block in open; second_running stays false
  // until the first Call is reset.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(second_running);
  first.reset();
  second.join();
  EXPECT_TRUE(second_running);
}

TEST_F(SessionStoreTest, TryOpenNeverWaits) {
  SessionStore store = make_store(options());
  const std::string id = open_and_close(store);
  {
    std::optional<SessionStore::Call> call = store.try_open(id);
    ASSERT_TRUE(call.has_value()) << "a free session opens at once";
    EXPECT_EQ(call->session_id(), id);
    EXPECT_FALSE(store.try_open(id).has_value()) << "a busy session is not waited for";
  }
  EXPECT_TRUE(store.try_open(id).has_value()) << "the session is free again";
  // try_open answers an empty optional for a busy, unknown or expired session instead of waiting
  // or throwing; 21 minutes exceeds the 20-minute idle timeout.
  EXPECT_FALSE(store.try_open("desconhecido").has_value());
  now_ += std::chrono::minutes(21);
  EXPECT_FALSE(store.try_open(id).has_value()) << "an expired session is left to open()";
}

TEST_F(SessionStoreTest, SessionUsedThroughTryOpenIsNotEvictedWhileBusy) {
  SessionStore store = make_store(options(1));
  const std::string id = open_and_close(store);
  std::optional<SessionStore::Call> call = store.try_open(id);
  ASSERT_TRUE(call.has_value());
  // The session held through try_open counts as busy, so at the cap of 1 it cannot make room.
  EXPECT_THROW(store.open({}), CallRefused);
  call.reset();
  now_ += std::chrono::seconds(1);
  EXPECT_NO_THROW(open_and_close(store));  // now idle: evicted for the new one
  EXPECT_EQ(store.size(), 1u);
  EXPECT_THROW(store.open(id), SessionExpired);
}

}  // namespace
}  // namespace remote
