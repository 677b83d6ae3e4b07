// ProximoCodigo and the session module against the ERP stand-in, over HTTP.

#include <gtest/gtest.h>

#include "db/connection_pool.h"
#include "http_test_client.h"
#include "support/standin.h"
#include "test_server.h"

namespace remote_test {
namespace {

const std::string kPath = "/datasnap/rest/TServerMethods1/";

class ProximoCodigoTest : public ::testing::Test {
 protected:
  TestServer server_{small_limits(), std::make_unique<db::ConnectionPool>(
                                         test_support::standin_settings(), 2, std::chrono::seconds(5))};
};

std::int64_t result_number(const HttpResponse& response) {
  const std::string prefix = R"({"result":[")";
  EXPECT_EQ(response.body.substr(0, prefix.size()), prefix) << response.body;
  return std::stoll(response.body.substr(prefix.size()));
}

TEST_F(ProximoCodigoTest, ReturnsConsecutiveSequenceValuesAsText) {
  HttpTestClient client(server_.port());
  const std::int64_t first = result_number(client.get(kPath + "ProximoCodigo/SEQ_EXEMPLO"));
  const std::int64_t second = result_number(client.get(kPath + "ProximoCodigo/SEQ_EXEMPLO"));
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(server_.log().count("ServerMethods - FDPrincipal conectado"), 2u);
}

TEST_F(ProximoCodigoTest, UnknownSequenceIsTheDatabaseError) {
  HttpTestClient client(server_.port());
  const HttpResponse response = client.get(kPath + "ProximoCodigo/SEQ_QUE_NAO_EXISTE");
  EXPECT_EQ(response.status, 500u);
  EXPECT_EQ(response.body.find(R"({"error":")"), 0u);
  EXPECT_NE(response.body.find("SEQ_QUE_NAO_EXISTE"), std::string::npos) << response.body;
}

}  // namespace
}  // namespace remote_test
