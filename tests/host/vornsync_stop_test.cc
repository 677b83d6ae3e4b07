// SIGTERM in the middle of a picture upload, with the program itself: the
// upload is held inside the database (a row it updates is locked by the test)
// and the program is told to stop. When the lock goes before the stop deadline
// the upload commits and the device gets True; when it is still held at the
// deadline the waiting statement is interrupted, the upload cancelled, rolled
// back and its files deleted, and the device gets False. Either way the reply
// reaches the device and the program exits 0.

#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>

#include <chrono>
#include <thread>

#include "http_test_client.h"
#include "notification_socket.h"
#include "sample_pictures.h"
#include "support/photo_upload_fixture.h"
#include "vornsync_process.h"

namespace {

constexpr int kPictures = 10;
constexpr int kOperatorPicture = 6;  // the one whose record waits for the test's lock
constexpr int kPatience = 30000;     // ms: a bound for a stalled program, not a measure
const std::string kUploadPath = "/datasnap/rest/TServerMethods1/%22SincronizarFotos%22";

class VornsyncStopTest : public test_support::PhotoUploadFixture {
 protected:
  VornsyncStopTest() {
    host_test::write_standin_settings(home_.path(), test_support::standin_settings());
    db_.execute("UPDATE OPERADOR SET FOTO = NULL WHERE CD_OPERADOR = 9901");
  }

  // Starts the program with `stop_deadline` seconds and waits until it serves.
  void start_program(const std::string& stop_deadline) {
    host_test::NotificationSocket manager;
    ASSERT_TRUE(manager.bound());
    program_.emplace(home_.path(), port_, test_support::standin_settings().driver,
                     std::vector<std::string>{"--stop-deadline", stop_deadline, "--path-map",
                                              erp_root_ + "=" + root_.path().string() + "/"});
    while (true) {
      const std::optional<std::string> message = manager.next(kPatience);
      ASSERT_TRUE(message) << "the program did not report ready";
      if (message->starts_with("READY=1")) break;
    }
  }

  // Sends ten pictures, the sixth the operator's, and returns once the upload
  // waits inside the database for the operator row the test holds.
  void start_held_upload() {
    locker_.begin_transaction();
    locker_.query("SELECT CD_OPERADOR FROM OPERADOR WHERE CD_OPERADOR = 9901 FOR UPDATE");
    std::vector<std::unique_ptr<transfer::TFotos>> fotos;
    for (int i = 1; i <= kPictures; ++i) {
      fotos.push_back(i == kOperatorPicture
                          ? foto("OPERADO", picture_)
                          : foto("PRODUTO99" + std::to_string(1000 + i), picture_));
    }
    const std::string body = boost::json::serialize(json_of(std::move(fotos)));
    device_.emplace(static_cast<std::uint16_t>(port_));
    device_->send_raw("POST " + kUploadPath +
                      " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n" +
                      "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    wait_until_the_upload_waits_for_the_lock();
    ASSERT_EQ(files_written().size(), static_cast<std::size_t>(kOperatorPicture))
        << "the pictures before the held record are on disk";
  }

  void wait_until_the_upload_waits_for_the_lock() {
    for (int tries = 0; tries < kPatience / 50; ++tries) {
      const db::ResultSet waiting = db_.query(
          "SELECT COUNT(*) QTD FROM information_schema.PROCESSLIST WHERE INFO LIKE 'UPDATE "
          "OPERADOR SET FOTO%'");
      if (waiting.text(0, "QTD") != "0") return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    FAIL() << "the upload never reached the operator's record";
  }

  std::size_t product_records() {
    return std::stoul(
        db_.query("SELECT COUNT(*) QTD FROM IMAGEM_PRODUTO WHERE INSTR(CD_IMAGEM, ?) > 0", {tag_})
            .text(0, "QTD"));
  }
  std::string operator_photo() {
    return db_.query("SELECT FOTO FROM OPERADOR WHERE CD_OPERADOR = 9901").text(0, "FOTO");
  }

  const std::string picture_ = test_support::sample_jpeg();
  test_support::TemporaryFolder home_;
  const int port_ = host_test::free_loopback_port();
  db::Connection locker_{test_support::standin_settings()};
  std::optional<host_test::VornsyncProcess> program_;
  std::optional<remote_test::HttpTestClient> device_;
};

TEST_F(VornsyncStopTest, UploadRunningAtSigtermFinishesCommitsAndTheDeviceGetsTrue) {
  ASSERT_NO_FATAL_FAILURE(start_program("30"));
  ASSERT_NO_FATAL_FAILURE(start_held_upload());

  program_->terminate();
  ASSERT_TRUE(program_->wait_for_output(
      "Parando o servidor: aguardando 1 chamada(s) em andamento (prazo de 30 s)"))
      << program_->output();
  locker_.rollback();

  const remote_test::HttpResponse reply = device_->read_response();
  EXPECT_EQ(reply.status, 200u);
  EXPECT_EQ(reply.body, R"({"result":[true]})");
  EXPECT_EQ(program_->wait_exit(), 0);
  EXPECT_NE(program_->output().find("Parada: 1 chamada(s) concluída(s) e respondida(s)"),
            std::string::npos)
      << program_->output();
  EXPECT_EQ(product_records(), static_cast<std::size_t>(kPictures - 1));
  EXPECT_EQ(operator_photo(), "Foto_9901.jpg");
  EXPECT_EQ(files_written().size(), static_cast<std::size_t>(kPictures));
}

TEST_F(VornsyncStopTest, UploadStillRunningAtTheDeadlineIsUndoneAndTheDeviceGetsFalse) {
  ASSERT_NO_FATAL_FAILURE(start_program("1"));
  ASSERT_NO_FATAL_FAILURE(start_held_upload());

  program_->terminate();
  ASSERT_TRUE(
      program_->wait_for_output("Prazo de parada esgotado: cancelando 1 chamada(s) em andamento"))
      << program_->output();

  const remote_test::HttpResponse reply = device_->read_response();  // the lock is still held
  locker_.rollback();
  EXPECT_EQ(reply.status, 200u);
  EXPECT_EQ(reply.body, R"({"result":[false]})");
  EXPECT_EQ(program_->wait_exit(), 0);
  const std::string& log = program_->output();
  EXPECT_NE(log.find("Erro: Chamada cancelada: o servidor está parando"), std::string::npos) << log;
  EXPECT_NE(log.find("Deletando arquivo : " + erp_root_ + "operadores\\Foto_9901.jpg"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Parada: 0 chamada(s) concluída(s) no prazo, 1 cancelada(s)"),
            std::string::npos)
      << log;
  EXPECT_EQ(product_records(), 0u);
  EXPECT_EQ(operator_photo(), "");
  EXPECT_EQ(files_written(), std::vector<std::string>{});
}

}  // namespace
