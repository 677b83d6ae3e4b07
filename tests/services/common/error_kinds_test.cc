// The error kinds a domain may throw, each leaving a published method over the
// wire: an error reply with its text, and the method's log line.

#include "services/common/error_kinds.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include <functional>
#include <type_traits>

#include "method_server.h"

namespace {

// One published method per error kind. `raise` throws it, `reply` is the text it must produce, and
// `logged` says whether it is logged.
struct KindCase {
  const char* method;
  std::function<void()> raise;
  std::string reply;  // the error text the device receives
  bool logged;        // whether "<method> - <text>" is logged
};

// Every method name is distinct, as each is both the request path and the log prefix. Only
// `OperationAborted` is expected to reply with a fixed text and log nothing.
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

// Each method takes no parameters and returns nothing. The lambda holds its own copy of `raise`,
// so it does not refer back into `kCases`.
void register_raising_methods(remote::MethodRegistry& registry) {
  for (const KindCase& c : kCases) {
    registry.add(c.method, {}, remote::result::none,
                 [raise = c.raise](remote::CallContext&) { raise(); });
  }
}

TEST(ErrorKinds, EachKindReachesTheDeviceAsAnErrorReplyWithItsText) {
  remote_test::MethodServer server(&register_raising_methods, {},
                                   remote_test::MethodServer::Pool::kUnreachable);
  for (const KindCase& c : kCases) {
    SCOPED_TRACE(c.method);
    // Every kind, whether logged or not, must come back as status 500 with the text under "error".
    const remote_test::HttpResponse response = server.request("GET", c.method);
    EXPECT_EQ(response.status, 500u);
    EXPECT_EQ(boost::json::parse(response.body).at("error"), c.reply.c_str());
    // The log must hold "<method> - <text>" exactly once for logged kinds and never for the
    // aborted call.
    EXPECT_EQ(server.log().count(std::string(c.method) + " - " + c.reply), c.logged ? 1u : 0u);
  }
}

TEST(ErrorKindsHierarchy, Base64IsAKindOfPictureErrorAndRefusalsAreDistinct) {
  // `InvalidBase64` is caught as a `PictureError`, while `PathRefused` and `PictureError` derive
  // from neither one another in either direction.
  EXPECT_THROW(throw services::InvalidBase64("x"), services::PictureError);
  const bool picture_is_path = std::is_base_of_v<services::PathRefused, services::PictureError>;
  const bool path_is_picture = std::is_base_of_v<services::PictureError, services::PathRefused>;
  EXPECT_FALSE(picture_is_path || path_is_picture);
  // A refusal is the ERP's or a rule's "no", never a database failure.
  const bool refusal_is_database = std::is_base_of_v<db::DatabaseError, services::Refused>;
  // Checked both ways, so that neither a refusal nor a database error can be caught as the other.
  const bool database_is_refusal = std::is_base_of_v<services::Refused, db::DatabaseError>;
  EXPECT_FALSE(refusal_is_database || database_is_refusal);
}

}  // namespace
