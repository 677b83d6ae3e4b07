#include "remote/session_module.h"

#include <gtest/gtest.h>

#include "db/database_error.h"
#include "recording_log.h"
#include "test_server.h"

namespace remote {
namespace {

TEST(SessionModule, UnreachableDatabaseIsLoggedAndCallsFailWithItsError) {
  auto pool = remote_test::unreachable_pool();
  remote_test::RecordingLog log;
  ServiceOptions options;
  SessionModule module(*pool, log.sink(), options);

  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "ServerMethods - Criando FDPrincipal",
                             "Problema ao se conectar no banco de dados - FDConnection! Erro: banco indisponível"}));
  EXPECT_THROW(module.connection(), db::DatabaseError);
  module.log("linha do método");
  EXPECT_EQ(log.lines().back(), "linha do método");
  EXPECT_EQ(&module.options(), &options);
}

}  // namespace
}  // namespace remote
