/*
 * Checks that a SessionModule connects lazily: constructing it only logs its creation line, and
 * the first connection() call is what reaches the pool. When the database is unreachable, the
 * failure is logged once while every connection() call keeps throwing DatabaseError.
 */
#include "remote/session_module.h"

#include <gtest/gtest.h>

#include <atomic>

#include "db/connection.h"
#include "db/database_error.h"
#include "recording_log.h"
#include "test_server.h"

namespace remote {
namespace {

const std::string kCreating = "ServerMethods - Criando FDPrincipal";
const std::string kUnreachable =
    "Problema ao se conectar no banco de dados - FDConnection! Erro: "
    "Sem conexão com o banco de dados: banco indisponível";

TEST(SessionModule, CreatingItReachesNoDatabase) {
  std::atomic<int> attempts{0};
  db::ConnectionPool pool(
      db::ConnectionSettings{}, 2, std::chrono::seconds(1),
      [&attempts](const db::ConnectionSettings&) -> std::unique_ptr<db::Connection> {
        ++attempts;
        throw db::DatabaseError("banco indisponível");
      });
  remote_test::RecordingLog log;
  ServiceOptions options;
  SessionModule module(pool, log.sink(), options);
  module.log("linha do método");
  module.end_call();

  // Construction, logging and end_call together made no connection attempt.
  EXPECT_EQ(attempts, 0);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{kCreating, "linha do método"}));
  EXPECT_THROW(module.connection(), db::DatabaseError);
  EXPECT_EQ(attempts, 1) << "the first call that needs the database reaches it";
}

TEST(SessionModule, UnreachableDatabaseIsLoggedOnceAndCallsFailWithItsError) {
  auto pool = remote_test::unreachable_pool();
  remote_test::RecordingLog log;
  ServiceOptions options;
  SessionModule module(*pool, log.sink(), options);

  EXPECT_THROW(module.connection(), db::DatabaseError);
  module.end_call();
  EXPECT_THROW(module.connection(), db::DatabaseError);
  // There were two failed connection() calls, yet kUnreachable appears only once.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{kCreating, kUnreachable}));
  // The module refers to the caller's options object rather than a copy of its own.
  EXPECT_EQ(&module.options(), &options);
}

}  // namespace
}  // namespace remote
