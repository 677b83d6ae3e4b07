// Who may call, on a real server: refusals come from the headers alone, before
// any body is read. tests/operations checks the same on the real program.
#include <gtest/gtest.h>

#include <string>

#include "http_test_client.h"
#include "test_server.h"

namespace remote_test {
namespace {

const std::string kEcho = "/datasnap/rest/TServerMethods1/EchoString/ola";
const std::string kMaria = "Authorization: Basic bWFyaWE6c2VncmVkbw==\r\n";  // maria:segredo

remote::HttpServerOptions with_access(remote::AccessOptions access) {
  remote::HttpServerOptions options = small_limits();
  options.access = std::move(access);
  return options;
}

remote::AccessOptions basic_users() {
  remote::AccessOptions access;
  access.basic_authentication = true;
  access.users = {{"maria", "segredo"}};
  return access;
}

TEST(HttpAccess, RefusedUploadIsAnsweredWithoutWaitingForItsBodyAndTheConnectionCloses) {
  TestServer server(with_access(basic_users()));
  HttpTestClient client(server.port());
  // Announces a body it never sends: a refusal that waited for it would come
  // only after the read timeout, and without the 401.
  client.send_raw(
      "POST /datasnap/rest/TServerMethods1/%22SincronizarTeste%22 HTTP/1.1\r\n"
      "Host: x\r\nContent-Length: 900\r\n\r\n");
  const HttpResponse refused = client.read_response();
  EXPECT_EQ(refused.status, 401u);
  EXPECT_EQ(refused.header("www-authenticate"), "Basic realm=\"vornsync\", charset=\"UTF-8\"");
  EXPECT_EQ(refused.header("connection"), "close");
  EXPECT_TRUE(client.closed_by_server());
}

TEST(HttpAccess, AcceptedCredentialsKeepTheConnectionAndRefusedBodylessCallsToo) {
  TestServer server(with_access(basic_users()));
  HttpTestClient client(server.port());
  EXPECT_EQ(client.get(kEcho).status, 401u);
  EXPECT_EQ(client.get(kEcho, "Authorization: Basic bWFyaWE6ZXJyYWRh\r\n").status, 401u);
  const HttpResponse accepted = client.get(kEcho, kMaria);
  EXPECT_EQ(accepted.status, 200u);
  EXPECT_EQ(accepted.body, R"({"result":["ola"]})");
  EXPECT_EQ(
      client.request("POST", "/datasnap/rest/TServerMethods1/%22SincronizarTeste%22", "{}", kMaria)
          .status,
      200u);
}

TEST(HttpAccess, ClientOutsideTheNetworksIsRefusedWhateverItSends) {
  remote::AccessOptions access = basic_users();
  access.allowed_networks = {"10.0.0.0/8"};
  TestServer server(with_access(access));
  for (const std::string& path : {kEcho, std::string("/health")}) {
    HttpTestClient client(server.port());
    const HttpResponse refused = client.get(path, kMaria);
    EXPECT_EQ(refused.status, 403u) << path;
    EXPECT_EQ(refused.body, R"({"error":"Acesso não permitido a partir deste endereço"})");
  }
}

}  // namespace
}  // namespace remote_test
