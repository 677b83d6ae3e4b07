// A database outage with the program itself: the test stops the stand-in
// (scripts/standin, the instance every integration test uses; they run one at
// a time) while the program serves, and starts it again. Calls that need the
// database get a clear error reply instead of hanging, the others go on, and
// the server recovers by itself once the database is back.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "http_test_client.h"
#include "notification_socket.h"
#include "support/standin.h"
#include "vornsync_process.h"

namespace {

constexpr int kPatience = 30000;  // ms: a bound for a stalled program, not a measure
const std::string kPath = "/datasnap/rest/TServerMethods1/";
const std::string kNeedsTheDatabase = kPath + "ProximoCodigo/SEQ_EXEMPLO";
const std::string kUnreachable = R"({"error":"Sem conexão com o banco de dados: )";

// The stand-in stopped for the object's life (or until back()); it is
// started again even when the test fails half way.
class StandinOutage {
 public:
  StandinOutage() { stopped_ = run("stop"); }
  ~StandinOutage() {
    if (stopped_) back();
  }
  StandinOutage(const StandinOutage&) = delete;
  StandinOutage& operator=(const StandinOutage&) = delete;

  bool stopped() const { return stopped_; }
  bool back() {
    stopped_ = false;
    return run("start");
  }

 private:
  static bool run(const std::string& command) {
    // Built by appending: GCC 12 reports a false array-bounds warning for the
    // same text joined with operator+.
    std::string line = STANDIN_SCRIPT;
    line.append(" ").append(command).append(" >/dev/null");
    return std::system(line.c_str()) == 0;
  }
  bool stopped_ = false;
};

bool is_number_result(const remote_test::HttpResponse& response) {
  return response.status == 200 && response.body.starts_with(R"({"result":[")") &&
         std::isdigit(static_cast<unsigned char>(response.body[12]));
}

class VornsyncOutageTest : public ::testing::Test {
 protected:
  VornsyncOutageTest() {
    const db::ConnectionSettings standin = test_support::standin_settings();
    host_test::write_standin_settings(home_.path(), standin);
    host_test::NotificationSocket manager;
    program_.emplace(home_.path(), port_, standin.driver,
                     std::vector<std::string>{"--db-connect-timeout", "5", "--pool-size", "2"});
    while (true) {
      const std::optional<std::string> message = manager.next(kPatience);
      if (!message || message->starts_with("READY=1")) break;
    }
  }

  test_support::TemporaryFolder home_;
  const int port_ = host_test::free_loopback_port();
  std::optional<host_test::VornsyncProcess> program_;
};

TEST_F(VornsyncOutageTest, DatabaseCallsFailClearlyOthersGoOnAndTheServerRecoversByItself) {
  remote_test::HttpTestClient device(static_cast<std::uint16_t>(port_));
  const remote_test::HttpResponse before = device.get(kNeedsTheDatabase);
  ASSERT_TRUE(is_number_result(before)) << before.body;
  const std::string pragma = "Pragma: " + before.header("pragma") + "\r\n";

  StandinOutage outage;
  ASSERT_TRUE(outage.stopped());
  for (int call = 0; call < 2; ++call) {
    const remote_test::HttpResponse refused = device.get(kNeedsTheDatabase, pragma);
    EXPECT_EQ(refused.status, 500u);
    EXPECT_TRUE(refused.body.starts_with(kUnreachable)) << refused.body;
    EXPECT_NE(refused.header("pragma").find("dssession="), std::string::npos);
  }
  EXPECT_EQ(device.get(kPath + "ReverseString/abc", pragma).body, R"({"result":["cba"]})");
  EXPECT_EQ(device.get(kPath + "FormataFone/34567890/11", pragma).body,
            R"({"result":["(11) 3456-7890"]})");
  remote_test::HttpTestClient new_device(static_cast<std::uint16_t>(port_));
  const remote_test::HttpResponse opened = new_device.get(kPath + "EchoString/sem%20banco");
  EXPECT_EQ(opened.body, R"({"result":["sem banco"]})");
  EXPECT_NE(opened.header("pragma").find("dssession="), std::string::npos);

  ASSERT_TRUE(outage.back());
  const remote_test::HttpResponse recovered = device.get(kNeedsTheDatabase, pragma);
  EXPECT_TRUE(is_number_result(recovered)) << recovered.body;

  // A restart between two calls leaves the pooled connection dead: the pool
  // drops it and the call is served at once.
  {
    StandinOutage restart;
    ASSERT_TRUE(restart.stopped());
    ASSERT_TRUE(restart.back());
  }
  const remote_test::HttpResponse after_restart = device.get(kNeedsTheDatabase, pragma);
  EXPECT_TRUE(is_number_result(after_restart)) << after_restart.body;

  program_->terminate();
  EXPECT_EQ(program_->wait_exit(), 0);
  const std::string& log = program_->output();
  EXPECT_NE(
      log.find("Problema ao se conectar no banco de dados - FDConnection! Erro: Sem conexão com o "
               "banco de dados: "),
      std::string::npos)
      << log;
}

}  // namespace
