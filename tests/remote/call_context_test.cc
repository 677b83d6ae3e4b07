// The per-session slots of a call context, as the session module (one per
// session) keeps them.

#include "remote/call_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "recording_log.h"
#include "remote/session_module.h"
#include "test_server.h"

namespace remote {
namespace {

struct Counter {
  int calls = 0;
};

// Not copyable, and counts its destruction.
struct Tracked {
  static inline int destroyed = 0;
  std::unique_ptr<int> value = std::make_unique<int>(7);
  ~Tracked() { ++destroyed; }
};

class CallContextSlots : public testing::Test {
 protected:
  std::unique_ptr<db::ConnectionPool> pool_ = remote_test::unreachable_pool();
  remote_test::RecordingLog log_;
  ServiceOptions options_;
};

TEST_F(CallContextSlots, EachTypeHasOneSlotKeptFromCallToCall) {
  SessionModule session(*pool_, log_.sink(), options_);
  EXPECT_EQ(session.session_slot<Counter>().calls, 0) << "created empty on first use";
  for (int call = 1; call <= 3; ++call) {
    ++session.session_slot<Counter>().calls;
    session.end_call();
  }
  EXPECT_EQ(session.session_slot<Counter>().calls, 3);
  EXPECT_EQ(&session.session_slot<Counter>(), &session.session_slot<Counter>());

  session.session_slot<std::vector<std::string>>().push_back("outro tipo");
  EXPECT_EQ(session.session_slot<Counter>().calls, 3) << "another type, another slot";
  EXPECT_EQ(session.session_slot<std::vector<std::string>>().size(), 1u);
}

TEST_F(CallContextSlots, NoTwoSessionsShareASlot) {
  SessionModule first(*pool_, log_.sink(), options_);
  SessionModule second(*pool_, log_.sink(), options_);
  first.session_slot<Counter>().calls = 5;
  EXPECT_EQ(second.session_slot<Counter>().calls, 0);
  EXPECT_NE(&first.session_slot<Counter>(), &second.session_slot<Counter>());
}

TEST_F(CallContextSlots, ASlotLivesAsLongAsItsSession) {
  Tracked::destroyed = 0;
  {
    SessionModule session(*pool_, log_.sink(), options_);
    EXPECT_EQ(*session.session_slot<Tracked>().value, 7);
    session.end_call();
    EXPECT_EQ(Tracked::destroyed, 0);
  }
  EXPECT_EQ(Tracked::destroyed, 1);
}

}  // namespace
}  // namespace remote
