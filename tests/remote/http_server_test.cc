// The HTTP host end to end: a real server on a loopback port, a real client.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "http_test_client.h"
#include "test_server.h"

namespace remote_test {
namespace {

const std::string kPath = "/datasnap/rest/TServerMethods1/";

std::string session_id_of(const HttpResponse& response) {
  const std::string pragma = response.header("pragma");
  const std::string key = "dssession=";
  const std::size_t start = pragma.find(key);
  if (start == std::string::npos) return {};
  return pragma.substr(start + key.size(), pragma.find(',', start) - start - key.size());
}

std::string repeated(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

struct WireCase {
  const char* name;
  const char* verb;
  std::string target;  // after /datasnap/rest/TServerMethods1/
  std::string body;
  unsigned status;
  std::string reply;
};

std::ostream& operator<<(std::ostream& out, const WireCase& c) { return out << c.name; }

class WireTest : public ::testing::TestWithParam<WireCase> {
 protected:
  static void SetUpTestSuite() { server_ = new TestServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  static TestServer* server_;
};
TestServer* WireTest::server_ = nullptr;

TEST_P(WireTest, AnswersAsTheDevicesExpect) {
  const WireCase& c = GetParam();
  HttpTestClient client(server_->port());
  const HttpResponse response = client.request(c.verb, kPath + c.target, c.body);
  EXPECT_EQ(response.status, c.status);
  EXPECT_EQ(response.body, c.reply);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, WireTest,
    ::testing::Values(
        WireCase{"EchoString", "GET", "EchoString/abc", "", 200, R"({"result":["abc"]})"},
        WireCase{"ReverseString", "GET", "ReverseString/abc", "", 200, R"({"result":["cba"]})"},
        WireCase{"ReverseStringUtf8", "GET", "ReverseString/a%C3%A7%C3%A3o", "", 200,
                 R"({"result":["oãça"]})"},
        WireCase{"PercentDecoding", "GET", "EchoString/a%20b%2Fc%22", "", 200,
                 R"({"result":["a b/c\""]})"},
        WireCase{"NullSegmentIsNull", "GET", "EhNulo/null", "", 200, R"({"result":[true]})"},
        WireCase{"NullInCapitalsIsText", "GET", "EhNulo/NULL", "", 200, R"({"result":[false]})"},
        WireCase{"NullSegmentReadsEmpty", "GET", "EchoString/null", "", 200, R"({"result":[""]})"},
        WireCase{"FormataFoneEightDigits", "GET", "FormataFone/34567890/11", "", 200,
                 R"({"result":["(11) 3456-7890"]})"},
        WireCase{"FormataFoneShortUnchanged", "GET", "FormataFone/12345/11", "", 200,
                 R"({"result":["12345"]})"},
        WireCase{"FormataFoneTenDigits", "GET", "FormataFone/1134567890/21", "", 200,
                 R"({"result":["(11) 3456-7890"]})"},
        WireCase{"FormataFoneElevenDigits", "GET", "FormataFone/11934567890/21", "", 200,
                 R"({"result":["(11) 9345-67890"]})"},
        WireCase{"MudaSQLDoesNothing", "GET", "MudaSQL/SELECT%201/X", "", 200, R"({"result":[]})"},
        WireCase{"PostUnquotedLooksForUpdate", "POST", "SincronizarTeste", R"({"a":1})", 500,
                 R"({"error":"Método updateSincronizarTeste não encontrado"})"},
        WireCase{"PostQuotedReachesMethod", "POST", "%22SincronizarTeste%22", R"({"a":1})", 200,
                 R"({"result":[true]})"},
        WireCase{"PostSingleQuotedReachesMethod", "POST", "'SincronizarTeste'", R"([1])", 200,
                 R"({"result":[false]})"},
        WireCase{"PutAnswers201", "PUT", "%22EchoString%22/abc", "", 201, R"({"result":["abc"]})"},
        WireCase{"DeleteUnquotedLooksForCancel", "DELETE", "EchoString/abc", "", 500,
                 R"({"error":"Método cancelEchoString não encontrado"})"},
        WireCase{"ParametersFromBody", "POST", "%22FormataFone%22",
                 R"({"_parameters":["34567890","11"]})", 200, R"({"result":["(11) 3456-7890"]})"},
        WireCase{"PathThenBody", "POST", "%22FormataFone%22/34567890", R"({"_parameters":["11"]})",
                 200, R"({"result":["(11) 3456-7890"]})"},
        WireCase{"IntegerArguments", "GET", "Soma/2000000000/2000000000", "", 200,
                 R"({"result":[4000000000]})"},
        WireCase{"NonNumericInteger", "GET", "Soma/12/abc", "", 500,
                 R"({"error":"Argumento B: \"abc\" não é um número inteiro"})"},
        WireCase{"IntegerOutOfRange", "GET", "Soma/1/3000000000", "", 500,
                 R"({"error":"Argumento B: valor fora do intervalo"})"},
        WireCase{"MissingArgument", "GET", "Soma/1", "", 500,
                 R"({"error":"Argumento B: ausente"})"},
        WireCase{"TooManyArguments", "GET", "EchoString/a/b", "", 500,
                 R"({"error":"O método EchoString recebe 1 argumentos, o caminho traz 2"})"},
        WireCase{"UnknownMethod", "GET", "DecodeFile/x", "", 500,
                 R"({"error":"Método DecodeFile não encontrado"})"},
        WireCase{"EventHandlerRefused", "GET", "DSServerModuleCreate/x", "", 500,
                 R"({"error":"O método DSServerModuleCreate não pode ser chamado remotamente"})"},
        WireCase{"GarbageBody", "POST", "%22SincronizarTeste%22", "{nao e json", 500,
                 R"({"error":"JSON inválido no corpo da requisição"})"},
        WireCase{"SilentAbort", "GET", "Abortar", "", 500, R"({"error":"Operation aborted"})"},
        WireCase{"MethodError", "GET", "Falhar", "", 500, R"({"error":"falhou"})"},
        WireCase{"FileErrorWithoutTheServersPath", "GET", "FalharArquivo", "", 500,
                 R"({"error":"Erro de arquivo: File name too long"})"},
        WireCase{"StreamWithOutArgument", "GET", "Pdf/AB", "", 200, R"({"result":[2,[65,66]]})"},
        WireCase{"StreamAloneIsRawBody", "GET", "Bytes/AB", "", 200, "AB"},
        WireCase{"JsonTextInBlocks", "GET", "Blocos/ab/3", "", 200, R"({"result":["ababab"]})"},
        WireCase{"JsonTextOfManyBlocks", "GET", "Blocos/xyz/40000", "", 200,
                 R"({"result":[")" + repeated("xyz", 40000) + R"("]})"},
        WireCase{"ProximoCodigoRefusesNonIdentifier", "GET", "ProximoCodigo/SEQ%3BDROP", "", 500,
                 R"({"error":"Valor inválido para identificador: 'SEQ;DROP'"})"}),
    [](const auto& info) { return std::string(info.param.name); });

class HttpServerTest : public ::testing::Test {
 protected:
  TestServer server_;
};

TEST_F(HttpServerTest, RepliesAreJsonWithASessionPragma) {
  HttpTestClient client(server_.port());
  const HttpResponse response = client.get(kPath + "EchoString/abc");
  EXPECT_EQ(response.header("content-type"), "application/json");
  EXPECT_EQ(response.header("pragma").find("dssession="), 0u);
  EXPECT_NE(response.header("pragma").find(",dssessionexpires=1200000"), std::string::npos);
  EXPECT_EQ(session_id_of(response).size(), 32u);
}

TEST_F(HttpServerTest, TwoClientsGetTwoModulesAndAReusedIdTheSameModule) {
  HttpTestClient first(server_.port());
  HttpTestClient second(server_.port());
  const HttpResponse a = first.get(kPath + "WhoAmI");
  const HttpResponse b = second.get(kPath + "WhoAmI");
  EXPECT_NE(session_id_of(a), session_id_of(b));
  EXPECT_NE(a.body, b.body);

  const HttpResponse by_pragma =
      second.get(kPath + "WhoAmI", "Pragma: dssession=" + session_id_of(a) + "\r\n");
  const HttpResponse by_query = first.get(kPath + "WhoAmI?SESSIONID=" + session_id_of(b));
  EXPECT_EQ(by_pragma.body, a.body);
  EXPECT_EQ(session_id_of(by_pragma), session_id_of(a));
  EXPECT_EQ(by_query.body, b.body);
  EXPECT_EQ(server_.server().session_count(), 2u);
  EXPECT_EQ(server_.log().count("ServerMethods - Criando FDPrincipal"), 2u);
  EXPECT_EQ(server_.log().count("Problema ao se conectar no banco de dados - FDConnection! Erro: "
                                "Sem conexão com o banco de dados: banco indisponível"),
            0u)
      << "a session reaches the database only for a method that needs it";
}

TEST_F(HttpServerTest, SessionIdIsFoundInAnyPragmaField) {
  HttpTestClient client(server_.port());
  const HttpResponse first = client.get(kPath + "WhoAmI");
  const HttpResponse again = client.get(
      kPath + "WhoAmI", "Pragma: no-cache\r\nPragma: dssession=" + session_id_of(first) + "\r\n");
  EXPECT_EQ(session_id_of(again), session_id_of(first));
  EXPECT_EQ(again.body, first.body);
  EXPECT_EQ(server_.server().session_count(), 1u);
}

// The devices' client library drops its session id only on a 403 whose JSON
// has a SessionExpired member; its next call, without an id, opens a session.
TEST_F(HttpServerTest, UnknownSessionIdRefusedAsExpiredAndTheNextCallOpensOne) {
  HttpTestClient client(server_.port());
  const HttpResponse response = client.get(
      kPath + "EchoString/abc", "Pragma: dssession=0123456789abcdef0123456789abcdef\r\n");
  EXPECT_EQ(response.status, 403u);
  EXPECT_EQ(response.header("content-type"), "application/json");
  EXPECT_EQ(
      response.body,
      R"({"SessionExpired":"Sessão 0123456789abcdef0123456789abcdef expirada ou inexistente"})");
  EXPECT_EQ(session_id_of(response), "") << "no session to name";
  EXPECT_EQ(server_.server().session_count(), 0u);

  const HttpResponse next = client.get(kPath + "EchoString/abc");
  EXPECT_EQ(next.status, 200u);
  EXPECT_EQ(next.body, R"({"result":["abc"]})");
  EXPECT_EQ(session_id_of(next).size(), 32u);
  EXPECT_EQ(server_.server().session_count(), 1u);
}

// Faults of the request itself are answered with 4xx; the method errors the
// devices know keep their 500 and {"error":...}.
TEST_F(HttpServerTest, UnsupportedVerbsAndPathsOutsideTheRootGet4xx) {
  struct Case {
    const char* verb;
    std::string target;
    unsigned status;
    const char* allow;
  };
  const Case kCases[] = {
      {"HEAD", kPath + "EchoString/abc", 405, "GET, POST, PUT, DELETE"},
      {"OPTIONS", kPath + "EchoString/abc", 405, "GET, POST, PUT, DELETE"},
      {"TRACE", kPath + "EchoString/abc", 405, "GET, POST, PUT, DELETE"},
      {"PATCH", kPath + "%22SincronizarTeste%22", 405, "GET, POST, PUT, DELETE"},
      {"GET", "/", 404, ""},
      {"GET", "/index.html", 404, ""},
      {"GET", "/datasnap/rest/Outra/EchoString/abc", 404, ""},
      {"POST", "/datasnap/rest", 404, ""},
      {"GET", kPath + "EchoString/%zz", 400, ""},
      {"GET", kPath + "MetodoQueNaoExiste", 500, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.verb) + " " + c.target);
    HttpTestClient client(server_.port());
    const HttpResponse response = client.request(c.verb, c.target);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.header("allow"), c.allow);
    EXPECT_EQ(response.header("content-type"), "application/json");
  }
  EXPECT_EQ(server_.server().session_count(), 0u) << "a refused request opens no session";
  HttpTestClient client(server_.port());
  EXPECT_EQ(client.get(kPath + "EchoString/abc").status, 200u) << "still serving";
}

TEST_F(HttpServerTest, EveryReplyWithinASessionCarriesItsPragmaErrorsIncluded) {
  HttpTestClient client(server_.port());
  const std::string id = session_id_of(client.get(kPath + "EchoString/abc"));
  ASSERT_FALSE(id.empty());
  const std::string pragma = "Pragma: dssession=" + id + "\r\n";
  for (const std::string& target :
       {kPath + "Soma/1/abc", kPath + "MetodoQueNaoExiste", kPath + "Falhar",
        kPath + "EchoString/a/b", kPath + "Abortar"}) {
    SCOPED_TRACE(target);
    const HttpResponse response = client.get(target, pragma);
    EXPECT_EQ(response.status, 500u);
    EXPECT_EQ(session_id_of(response), id);
  }
}

TEST_F(HttpServerTest, MethodErrorsReachTheSessionLog) {
  HttpTestClient client(server_.port());
  client.get(kPath + "Falhar");
  client.get(kPath + "Abortar");
  client.get(kPath + "P_Gera_Log/Texto%20do%20log");
  EXPECT_EQ(server_.log().count("Falhar - falhou"), 1u);
  EXPECT_EQ(server_.log().count("Texto do log"), 1u);
  for (const std::string& line : server_.log().lines())
    EXPECT_EQ(line.find("Abortar"), std::string::npos);
}

TEST(HttpServerSessionExpiry, ExpiredIdRefusedAsExpiredAndTheNextCallOpensANewSession) {
  remote::HttpServerOptions options = small_limits();
  options.sessions.idle_timeout = std::chrono::milliseconds(100);
  TestServer server(options);
  HttpTestClient client(server.port());
  const std::string id = session_id_of(client.get(kPath + "EchoString/abc"));
  ASSERT_FALSE(id.empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Named in the Pragma or in the query, the reply is the same.
  const std::pair<std::string, std::string> calls[] = {
      {kPath + "EchoString/abc", "Pragma: dssession=" + id + "\r\n"},
      {kPath + "EchoString/abc?SESSIONID=" + id, ""},
  };
  for (const auto& [target, header] : calls) {
    SCOPED_TRACE(target);
    const HttpResponse response = client.get(target, header);
    EXPECT_EQ(response.status, 403u);
    EXPECT_EQ(response.body,
              R"({"SessionExpired":"Sessão )" + id + R"( expirada ou inexistente"})");
  }
  const HttpResponse next = client.get(kPath + "EchoString/abc");
  EXPECT_EQ(next.status, 200u);
  EXPECT_FALSE(session_id_of(next).empty());
  EXPECT_NE(session_id_of(next), id);
}

TEST_F(HttpServerTest, KeepAliveServesSeveralCallsOnOneConnection) {
  HttpTestClient client(server_.port());
  for (const char* value : {"um", "dois", "tres"}) {
    EXPECT_EQ(client.get(kPath + "EchoString/" + value).body,
              std::string(R"({"result":[")") + value + R"("]})");
  }
}

// Quick methods run on the network thread when their session is free; one
// whose session is busy must still wait its turn, and a busy session must not
// hold up other sessions.
TEST_F(HttpServerTest, QuickMethodsKeepTheSessionOrderAndBlockNobody) {
  HttpTestClient held(server_.port());
  HttpTestClient same_session(server_.port());
  HttpTestClient other_session(server_.port());
  const std::string busy =
      "Pragma: dssession=" + session_id_of(held.get(kPath + "EchoString/a")) + "\r\n";
  const std::string free =
      "Pragma: dssession=" + session_id_of(other_session.get(kPath + "EchoString/b")) + "\r\n";

  held.send_raw("GET " + kPath + "Segurar HTTP/1.1\r\nHost: x\r\n" + busy + "\r\n");
  server_.gate().wait_until_held();
  EXPECT_EQ(other_session.get(kPath + "EchoString/livre", free).body, R"({"result":["livre"]})")
      << "another session answers while this one is busy";
  same_session.send_raw("GET " + kPath + "Marcar HTTP/1.1\r\nHost: x\r\n" + busy + "\r\n");
  server_.gate().open();

  EXPECT_EQ(held.read_response().body, R"({"result":["liberado"]})");
  EXPECT_EQ(same_session.read_response().status, 200u);
  EXPECT_EQ(server_.gate().events(), (std::vector<std::string>{"segurar", "marcar"}))
      << "a call of a busy session ran before the running one ended";
}

TEST_F(HttpServerTest, QuickMethodInAKnownSessionAnswersErrorsAsUsual) {
  HttpTestClient client(server_.port());
  const std::string pragma =
      "Pragma: dssession=" + session_id_of(client.get(kPath + "EchoString/a")) + "\r\n";
  const HttpResponse missing = client.get(kPath + "EchoString", pragma);
  EXPECT_EQ(missing.status, 500u);
  EXPECT_EQ(missing.body, client.get(kPath + "EchoString").body);
  EXPECT_EQ(client.get(kPath + "FormataFone/34567890/11", pragma).body,
            R"({"result":["(11) 3456-7890"]})");
}

// Opening a session reaches no database, so a quick method without a session
// also runs on the network thread and needs no worker.
TEST(HttpServerQuickCalls, SessionlessQuickCallIsAnsweredWhileEveryWorkerIsBusy) {
  remote::HttpServerOptions options = small_limits();
  options.worker_threads = 1;
  TestServer server(options);
  HttpTestClient held(server.port());
  HttpTestClient quick(server.port());
  held.send_raw("GET " + kPath + "Segurar HTTP/1.1\r\nHost: x\r\n\r\n");
  server.gate().wait_until_held();

  const HttpResponse echo = quick.get(kPath + "EchoString/sem%20sess%C3%A3o");
  EXPECT_EQ(echo.body, R"({"result":["sem sessão"]})");
  EXPECT_EQ(session_id_of(echo).size(), 32u);
  EXPECT_EQ(server.server().session_count(), 2u);
  server.gate().open();
  EXPECT_EQ(held.read_response().status, 200u);
}

// With several network threads each connection runs its handlers on a strand
// of its own; calls inline and on workers must still answer on every one.
TEST(HttpServerNetworkThreads, SeveralThreadsServeKeepAliveConnections) {
  remote::HttpServerOptions options = small_limits();
  options.io_threads = 3;
  TestServer server(options);
  std::vector<std::unique_ptr<HttpTestClient>> clients;
  for (int i = 0; i < 6; ++i) clients.push_back(std::make_unique<HttpTestClient>(server.port()));
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < clients.size(); ++i) {
      const std::string n = std::to_string(i * 10 + round);
      EXPECT_EQ(clients[i]->get(kPath + "EchoString/" + n).body, R"({"result":[")" + n + R"("]})");
      EXPECT_EQ(clients[i]->get(kPath + "Soma/" + n + "/1").body,
                R"({"result":[)" + std::to_string(i * 10 + round + 1) + "]}");
    }
  }
}

TEST_F(HttpServerTest, OversizedBodyGets413AndTheConnectionCloses) {
  HttpTestClient client(server_.port());
  const HttpResponse response =
      client.request("POST", kPath + "%22SincronizarTeste%22", "[" + std::string(2000, '1') + "]");
  EXPECT_EQ(response.status, 413u);
  EXPECT_EQ(response.body, R"({"error":"Corpo da requisição grande demais"})");
  EXPECT_TRUE(client.closed_by_server());
}

TEST_F(HttpServerTest, OversizedHeaderGets431) {
  HttpTestClient client(server_.port());
  const HttpResponse response =
      client.get(kPath + "EchoString/abc", "X-Filler: " + std::string(4000, 'x') + "\r\n");
  EXPECT_EQ(response.status, 431u);
  EXPECT_TRUE(client.closed_by_server());
}

TEST_F(HttpServerTest, GarbageRequestGets400AndServerKeepsServing) {
  HttpTestClient garbage(server_.port());
  garbage.send_raw("ISTO NAO E HTTP\r\n\r\n");
  EXPECT_EQ(garbage.read_response().status, 400u);
  EXPECT_TRUE(garbage.closed_by_server());

  HttpTestClient client(server_.port());
  EXPECT_EQ(client.get(kPath + "EchoString/abc").status, 200u);
}

TEST_F(HttpServerTest, HalfARequestDoesNotBlockOthersAndIsDroppedAfterTheReadTimeout) {
  HttpTestClient stalled(server_.port());
  stalled.send_raw("GET " + kPath + "EchoString/abc HTTP/1.1\r\nHost: local");

  HttpTestClient client(server_.port());
  EXPECT_EQ(client.get(kPath + "EchoString/abc").body, R"({"result":["abc"]})");
  EXPECT_TRUE(stalled.closed_by_server());
}

TEST_F(HttpServerTest, ClientThatLeavesMidCallDoesNotHurtTheServer) {
  {
    HttpTestClient leaving(server_.port());
    leaving.send_raw("GET " + kPath + "EchoString/abc HTTP/1.1\r\nHost: x\r\n\r\n");
  }
  HttpTestClient client(server_.port());
  EXPECT_EQ(client.get(kPath + "EchoString/abc").status, 200u);
}

TEST(HttpServerStart, PortInUseThrows) {
  TestServer first;
  remote::MethodRegistry registry;
  auto pool = unreachable_pool();
  remote::ServiceOptions service_options;
  remote::HttpServer second(registry, *pool, {}, service_options, small_limits());
  EXPECT_THROW(second.start("127.0.0.1", first.port()), std::runtime_error);
}

TEST(HttpServerStop, StopsServingAndIsIdempotent) {
  TestServer server;
  const std::uint16_t port = server.port();
  {
    HttpTestClient client(port);
    EXPECT_EQ(client.get(kPath + "EchoString/abc").status, 200u);
  }
  server.server().stop();
  server.server().stop();
  EXPECT_THROW(HttpTestClient{port}, std::system_error);
}

// A stop waits for the calls already taken on and sends their replies, while
// it refuses new ones, on new and on open connections alike.
TEST(HttpServerStop, RunningCallFinishesAndRepliesWhileNewCallsAreRefused) {
  remote::HttpServerOptions options = small_limits();
  options.stop_deadline = std::chrono::minutes(1);
  TestServer server(options);
  HttpTestClient held(server.port());
  HttpTestClient open_connection(server.port());
  EXPECT_EQ(open_connection.get(kPath + "EchoString/antes").status, 200u);
  held.send_raw("GET " + kPath + "Segurar HTTP/1.1\r\nHost: x\r\n\r\n");
  server.gate().wait_until_held();

  std::thread stopping([&] { server.server().stop(); });
  ASSERT_TRUE(server.log().wait_for(
      "Parando o servidor: aguardando 1 chamada(s) em andamento (prazo de 60 s)"));
  EXPECT_THROW(HttpTestClient{server.port()}, std::system_error);
  const HttpResponse refused = open_connection.get(kPath + "EchoString/durante");
  EXPECT_EQ(refused.status, 503u);
  EXPECT_EQ(refused.body, R"({"error":"Servidor parando; tente novamente"})");
  EXPECT_TRUE(open_connection.closed_by_server());

  server.gate().open();
  const HttpResponse reply = held.read_response();
  stopping.join();
  EXPECT_EQ(reply.status, 200u);
  EXPECT_EQ(reply.body, R"({"result":["liberado"]})");
  EXPECT_EQ(reply.header("connection"), "close");
  EXPECT_EQ(server.log().count("Parada: 1 chamada(s) concluída(s) e respondida(s)"), 1u);
}

// Past the deadline the call is cancelled: its next use of the database
// fails, and the device still gets that reply before the server goes.
TEST(HttpServerStop, CallStillRunningAtTheDeadlineIsCancelledAndStillAnswered) {
  remote::HttpServerOptions options = small_limits();
  options.stop_deadline = std::chrono::seconds(1);
  TestServer server(options);
  HttpTestClient held(server.port());
  held.send_raw("GET " + kPath + "SegurarEConsultar HTTP/1.1\r\nHost: x\r\n\r\n");
  server.gate().wait_until_held();

  std::thread stopping([&] { server.server().stop(); });
  ASSERT_TRUE(
      server.log().wait_for("Prazo de parada esgotado: cancelando 1 chamada(s) em andamento"));
  server.gate().open();
  const HttpResponse reply = held.read_response();
  stopping.join();
  EXPECT_EQ(reply.status, 500u);
  EXPECT_EQ(reply.body, R"({"error":"Chamada cancelada: o servidor está parando"})");
  EXPECT_EQ(server.log().count("SegurarEConsultar - Chamada cancelada: o servidor está parando"),
            1u);
  EXPECT_EQ(server.log().count("Parada: 0 chamada(s) concluída(s) no prazo, 1 cancelada(s)"), 1u);
}

}  // namespace
}  // namespace remote_test
