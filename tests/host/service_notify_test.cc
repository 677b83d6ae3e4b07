/*
 * Checks that each notification call sends exactly one datagram with the expected text to the
 * socket named in NOTIFY_SOCKET. The test binds that socket itself.
 */
#include "host/service_notify.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "notification_socket.h"

namespace {

TEST(ServiceNotify, EachStateReachesTheManagerAsOneMessage) {
  struct Case {
    const char* name;
    std::function<void()> send;
    const char* message;
  };
  const Case cases[] = {
      {"status", [] { host::notify_service_status("Conectando ao banco de dados"); },
       "STATUS=Conectando ao banco de dados"},
      {"ready", [] { host::notify_service_ready(2110); },
       "READY=1\nSTATUS=Servidor ativo na porta 2110"},
      {"stopping", [] { host::notify_service_stopping(); }, "STOPPING=1\nSTATUS=Parando"},
  };
  host_test::NotificationSocket manager;
  ASSERT_TRUE(manager.bound());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.send();
    // next() with no wait reads only what has already arrived; the second call getting nothing
    // shows each state was sent as a single message.
    EXPECT_EQ(manager.next(), std::optional<std::string>(c.message));
    EXPECT_EQ(manager.next(), std::nullopt);
  }
}

}  // namespace
