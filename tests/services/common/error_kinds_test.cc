// The error kinds a domain may throw, each leaving a published method over the
// wire: an error reply with its text, and the method's log line.

#include "services/common/error_kinds.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include <filesystem>
#include <functional>
#include <memory>

#include "http_test_client.h"
#include "recording_log.h"
#include "remote/http_server.h"
#include "remote/method_registry.h"
#include "test_server.h"

namespace {

struct KindCase {
  const char* method;
  std::function<void()> raise;
  std::string reply;  // the error text the device receives
  bool logged;        // whether "<method> - <text>" is logged
};

const KindCase kCases[] = {
    {"Banco", [] { throw db::DatabaseError("ORA-00942: tabela ou visão inexistente"); },
     "ORA-00942: tabela ou visão inexistente", true},
    {"Recusa", [] { throw services::Refused("Documento já cancelado"); }, "Documento já cancelado",
     true},
    {"Valor", [] { throw db::InvalidSqlValue("Valor inválido para número inteiro: 'x'"); },
     "Valor inválido para número inteiro: 'x'", true},
    {"Caminho", [] { throw services::PathRefused("Nome recusado (operador): ../x"); },
     "Nome recusado (operador): ../x", true},
    {"Imagem", [] { throw services::PictureError("JPEG inválido: Not a JPEG file"); },
     "JPEG inválido: Not a JPEG file", true},
    {"Base64", [] { throw services::InvalidBase64("Caractere inválido no texto Base64"); },
     "Caractere inválido no texto Base64", true},
    {"Abortado", [] { throw remote::OperationAborted(); }, "Operation aborted", false},
};

class ErrorKinds : public testing::Test {
 protected:
  ErrorKinds() {
    for (const KindCase& c : kCases) {
      registry_.add(c.method, {}, remote::result::none,
                    [raise = c.raise](remote::CallContext&) { raise(); });
    }
    server_ = std::make_unique<remote::HttpServer>(registry_, *pool_, log_.sink(), options_);
    server_->start("127.0.0.1", 0);
  }

  remote::MethodRegistry registry_;
  remote_test::RecordingLog log_;
  remote::ServiceOptions options_;
  std::unique_ptr<db::ConnectionPool> pool_ = remote_test::unreachable_pool();
  std::unique_ptr<remote::HttpServer> server_;
};

TEST_F(ErrorKinds, EachKindReachesTheDeviceAsAnErrorReplyWithItsText) {
  remote_test::HttpTestClient client(server_->port());
  for (const KindCase& c : kCases) {
    SCOPED_TRACE(c.method);
    const remote_test::HttpResponse response =
        client.get(std::string("/datasnap/rest/TServerMethods1/") + c.method);
    EXPECT_EQ(response.status, 500u);
    EXPECT_EQ(boost::json::parse(response.body).at("error"), c.reply.c_str());
    EXPECT_EQ(log_.count(std::string(c.method) + " - " + c.reply), c.logged ? 1u : 0u);
  }
}

TEST(ErrorKindsHierarchy, Base64IsAKindOfPictureErrorAndRefusalsAreDistinct) {
  EXPECT_THROW(throw services::InvalidBase64("x"), services::PictureError);
  const bool picture_is_path = std::is_base_of_v<services::PathRefused, services::PictureError>;
  const bool path_is_picture = std::is_base_of_v<services::PictureError, services::PathRefused>;
  EXPECT_FALSE(picture_is_path || path_is_picture);
  // A refusal is the ERP's or a rule's "no", never a database failure.
  const bool refusal_is_database = std::is_base_of_v<db::DatabaseError, services::Refused>;
  const bool database_is_refusal = std::is_base_of_v<services::Refused, db::DatabaseError>;
  EXPECT_FALSE(refusal_is_database || database_is_refusal);
}

}  // namespace
