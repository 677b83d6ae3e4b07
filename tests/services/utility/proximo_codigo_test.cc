// ProximoCodigo and the session module against the ERP stand-in, over HTTP.

#include <gtest/gtest.h>

#include "method_server.h"
#include "services/utility/utility_methods.h"

namespace remote_test {
namespace {

class ProximoCodigoTest : public ::testing::Test {
 protected:
  MethodServer server_{&services::utility::register_utility_methods};
};

std::int64_t result_number(const HttpResponse& response) {
  const std::string prefix = R"({"result":[")";
  EXPECT_EQ(response.body.substr(0, prefix.size()), prefix) << response.body;
  return std::stoll(response.body.substr(prefix.size()));
}

TEST_F(ProximoCodigoTest, ReturnsConsecutiveSequenceValuesAsText) {
  // Each call in a session of its own, as the module connects once per session.
  const std::int64_t first = result_number(server_.get("ProximoCodigo/SEQ_EXEMPLO"));
  server_.new_session();
  const std::int64_t second = result_number(server_.get("ProximoCodigo/SEQ_EXEMPLO"));
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(server_.log().count("ServerMethods - FDPrincipal conectado"), 2u);
}

TEST_F(ProximoCodigoTest, UnknownSequenceIsTheDatabaseError) {
  const HttpResponse response = server_.request("GET", "ProximoCodigo/SEQ_QUE_NAO_EXISTE");
  EXPECT_EQ(response.status, 500u);
  EXPECT_EQ(response.body.find(R"({"error":")"), 0u);
  EXPECT_NE(response.body.find("SEQ_QUE_NAO_EXISTE"), std::string::npos) << response.body;
}

}  // namespace
}  // namespace remote_test
