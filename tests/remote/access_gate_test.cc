#include "remote/access_gate.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <boost/asio/ip/address.hpp>

namespace {

using boost::asio::ip::make_address;

constexpr const char* kMaria = "Basic bWFyaWE6c2VncmVkbw==";  // maria:segredo

remote::AccessOptions networks(std::vector<std::string> allowed) {
  remote::AccessOptions options;
  options.allowed_networks = std::move(allowed);
  return options;
}

remote::AccessOptions both_checks() {
  remote::AccessOptions options;
  options.allowed_networks = {"10.0.0.0/8", "192.168.0.0/16"};
  options.basic_authentication = true;
  options.users = {{"maria", "segredo"}};
  return options;
}

TEST(AccessGate, OffByDefaultLetsEveryoneIn) {
  const remote::AccessGate gate{remote::AccessOptions{}};
  EXPECT_EQ(gate.refusal(make_address("203.0.113.9"), ""), std::nullopt);
  EXPECT_EQ(gate.refusal(make_address("::1"), "Basic lixo"), std::nullopt);
}

struct GateCase {
  const char* client;
  const char* authorization;
  unsigned status;  // 0: passes
};

TEST(AccessGate, NetworkFirstThenCredentials) {
  const remote::AccessGate gate(both_checks());
  const GateCase cases[] = {
      {"10.1.1.1", kMaria, 0},
      {"192.168.5.5", kMaria, 0},
      {"127.0.0.1", kMaria, 403},  // right credentials, wrong network
      {"127.0.0.1", "", 403},
      {"10.1.1.1", "", 401},
      {"10.1.1.1", "Basic bWFyaWE6ZXJyYWRh", 401},  // maria:errada
  };
  for (const GateCase& item : cases) {
    const std::optional<remote::HttpReply> refusal =
        gate.refusal(make_address(item.client), item.authorization);
    EXPECT_EQ(refusal ? refusal->status : 0u, item.status)
        << item.client << " " << item.authorization;
    if (!refusal) continue;
    EXPECT_EQ(refusal->www_authenticate.empty(), item.status != 401);
  }
}

TEST(AccessGate, ChallengeNamesTheRealmAndRefusalsSayWhy) {
  remote::AccessOptions options = both_checks();
  options.allowed_networks.clear();
  options.realm = "Loja \"1\"";
  const remote::AccessGate gate(options);
  const std::optional<remote::HttpReply> refusal = gate.refusal(make_address("10.0.0.1"), "");
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->www_authenticate, "Basic realm=\"Loja \\\"1\\\"\", charset=\"UTF-8\"");
  EXPECT_EQ(refusal->body, R"({"error":"Usuário ou senha inválidos"})");

  const remote::AccessGate networks_only(networks({"10.0.0.0/8"}));
  EXPECT_EQ(networks_only.refusal(make_address("127.0.0.1"), "")->body,
            R"({"error":"Acesso não permitido a partir deste endereço"})");
}

TEST(AccessGate, RefusesOptionsItCannotEnforce) {
  remote::AccessOptions no_users;
  no_users.basic_authentication = true;
  EXPECT_THROW(remote::AccessGate{no_users}, std::invalid_argument);
  EXPECT_THROW(remote::AccessGate{networks({"10.0.0.0/99"})}, std::invalid_argument);
}

}  // namespace
