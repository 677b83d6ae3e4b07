#include "remote/http_response_text.h"

#include <gtest/gtest.h>

namespace remote {
namespace {

struct Case {
  const char* name;
  HttpReply reply;
  bool keep_alive;
  const char* text;
};

TEST(HttpResponseText, StatusHeadersAndBodyInOnePiece) {
  const Case cases[] = {
      {"ResultInASession",
       {200, "application/json", R"({"result":["abc"]})",
        "dssession=ab12,dssessionexpires=1200000"},
       true,
       "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
       "Pragma: dssession=ab12,dssessionexpires=1200000\r\nContent-Length: 18\r\n\r\n"
       R"({"result":["abc"]})"},
      {"CreatedByAPut",
       {201, "application/json", "{}", "dssession=x,dssessionexpires=1"},
       true,
       "HTTP/1.1 201 Created\r\nContent-Type: application/json\r\n"
       "Pragma: dssession=x,dssessionexpires=1\r\nContent-Length: 2\r\n\r\n{}"},
      {"ErrorWithoutSessionThatCloses",
       {413, "application/json", R"({"error":"Request body too large"})", ""},
       false,
       "HTTP/1.1 413 Payload Too Large\r\nContent-Type: application/json\r\nContent-Length: 34\r\n"
       "Connection: close\r\n\r\n"
       R"({"error":"Request body too large"})"},
      {"EmptyRawStream",
       {200, "application/octet-stream", "", ""},
       true,
       "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 0\r\n\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(http_response_text(c.reply, c.keep_alive), c.text) << c.name;
  }
}

}  // namespace
}  // namespace remote
