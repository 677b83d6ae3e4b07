// RetornaSelect as the devices call it: over HTTP, the dataset container as
// the one value of {"result":[...]}.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <cstdio>

#include "dataset_reader.h"
#include "method_server.h"
#include "services/namedqueries/namedqueries_methods.h"

namespace {

using remote_test::HttpResponse;
using testing::Contains;
using testing::HasSubstr;
using testing::StartsWith;

// Path prefix; each of the six arguments follows as its own percent-encoded segment.
const std::string kMethod = "RetornaSelect/";

// Percent-encodes every byte except ASCII letters, digits, '_', '-' and '.': a blank becomes %20,
// a '/' becomes %2F so an SQL text can't split into extra segments, and each byte of a multibyte
// UTF-8 character is escaped separately.
std::string path_segment(const std::string& text) {
  std::string encoded;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '_' || c == '-' || c == '.') {
      encoded += static_cast<char>(c);
    } else {
      char hex[4];
      // "%XX" plus the terminator fits the 4-byte buffer, since c is at most 0xFF.
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      encoded += hex;
    }
  }
  return encoded;
}

// The method and arguments of a call with the six texts (devices send "NULL" for an empty one).
std::string call(const std::vector<std::string>& texts) {
  std::string path = kMethod;
  // '/' goes only between segments, because kMethod already ends in one; e.g. {"A", "NULL"} gives
  // "RetornaSelect/A/NULL".
  for (std::size_t i = 0; i < texts.size(); ++i) path += (i ? "/" : "") + path_segment(texts[i]);
  return path;
}

class RetornaSelectHttp : public testing::Test {
 protected:
  // The dataset of a successful reply, read from the one value of "result".
  static dataset_test::ReadContainer container_of(const HttpResponse& response) {
    // On failure the first 300 characters of the body show what came back instead.
    EXPECT_EQ(response.status, 200u) << response.body.substr(0, 300);
    EXPECT_THAT(
        response.body,
        StartsWith(R"({"result":[{"type":"Data.FireDACJSONReflect.TFDJSONDataSets","id":1,)"));
    const boost::json::array result = boost::json::parse(response.body).at("result").as_array();
    EXPECT_EQ(result.size(), 1u);
    // The element is serialized again and read by the same reader the direct tests use.
    return dataset_test::read_container(boost::json::serialize(result.at(0)));
  }

  // Each test gets its own server with only the namedqueries methods registered.
  remote_test::MethodServer server_{[](remote::MethodRegistry& registry) {
    services::namedqueries::register_namedqueries_methods(registry);
  }};
};

// All five other arguments arrive as "NULL"; the single row's value comes back in the reply's own
// text, "R$12,50" with a decimal comma, and the key is logged.
TEST_F(RetornaSelectHttp, AKeysRowsTravelAsTheContainerInTheResult) {
  const dataset_test::ReadContainer container = container_of(server_.request(
      "GET", call({"PARAMETRO_VL_COUVERT", "NULL", "NULL", "NULL", "NULL", "NULL"})));
  EXPECT_EQ(container.dataset_name, "QSQL");
  ASSERT_EQ(container.storage.table.rows.size(), 1u);
  EXPECT_EQ(container.storage.table.rows[0][0], "R$12,50");
  EXPECT_THAT(server_.log().lines(), Contains("RetornaSelect - PARAMETRO_VL_COUVERT"));
}

// Larger than many of the reply's blocks: sent as they are, it arrives whole.
TEST_F(RetornaSelectHttp, ALargeResultArrivesWhole) {
  // Two copies of a 200-row sequence cross-joined give 200 × 200 = 40000 rows; the last has I =
  // 199 × 200 + 199 = 39999.
  const std::string statement =
      "WITH RECURSIVE N (I) AS (SELECT 0 FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < 199)"
      " SELECT A.I * 200 + B.I AS I, MD5(A.I * 200 + B.I) AS H FROM N A, N B ORDER BY 1";
  const HttpResponse response = server_.request(
      "GET", call({"PESQUISA_CAMPO_DINAMICO_VENDA", "NULL", "NULL", statement, "NULL", "NULL"}));
  // Over 8 × 64 × 1024 = 524288 bytes, so the body spans many blocks.
  EXPECT_GT(response.body.size(), 8u * 64 * 1024);
  const dataset_test::ReadTable& table = container_of(response).storage.table;
  ASSERT_EQ(table.rows.size(), 40000u);
  EXPECT_EQ(table.rows.back()[0], "39999");
  EXPECT_EQ(table.rows.back()[1], "6d7364731230122df155fddea6878dd3");
}

// An unknown key "X" makes the UPDATE in vWhere the whole statement; the refusal comes back as
// status 500 with an error body, and the log holds the key's line as well as the refusal's line.
TEST_F(RetornaSelectHttp, ARefusedStatementIsAnErrorReplyAndALogLine) {
  const HttpResponse response = server_.request(
      "GET", call({"X", "UPDATE PARAMETRO SET VALOR = 'x' WHERE CHAVE = 'VL_COUVERT'", "NULL",
                   "NULL", "NULL", "NULL"}));
  EXPECT_EQ(response.status, 500u);
  EXPECT_THAT(response.body, StartsWith(R"({"error":"Comando recusado: )"));
  EXPECT_THAT(server_.log().lines(), Contains("RetornaSelect - X"));
  EXPECT_THAT(server_.log().lines(), Contains(StartsWith("RetornaSelect - Comando recusado: ")));
}

}  // namespace
