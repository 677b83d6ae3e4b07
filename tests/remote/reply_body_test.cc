/*
 * Tests `success_body` and `error_body`. A success reply is a JSON object whose "result" array
 * holds the out values in order, then the function result. A stream with no out values is sent raw
 * as `application/octet-stream`. A result already written as JSON text stays in its shared blocks
 * instead of being copied, and an error reply wraps the message in "error".
 */
#include "remote/reply_body.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace remote {
namespace {

TEST(ReplyBody, OutValuesComeBeforeTheResult) {
  struct Case {
    const char* what;
    CallOutcome outcome;
    std::string body;
  };
  // `CallOutcome` initialisers are ordered out values, result, stream. "nothing" has no result and
  // gives an empty array, while an explicit null result still adds `null`.
  const Case cases[] = {
      {"nothing", {}, R"({"result":[]})"},
      {"text", {{}, boost::json::value("abc"), {}}, R"({"result":["abc"]})"},
      {"nil list", {{}, boost::json::value(nullptr), {}}, R"({"result":[null]})"},
      {"out then result",
       {{boost::json::value(7), boost::json::value("x")}, boost::json::value(true), {}},
       R"({"result":[7,"x",true]})"},
      {"json", {{}, boost::json::value(boost::json::array{1, "a"}), {}}, R"({"result":[[1,"a"]]})"},
      {"stream with out",
       {{boost::json::value(3)}, {}, Stream{{0, 127, 255}}},
       R"({"result":[3,[0,127,255]]})"},
      {"unicode", {{}, boost::json::value("ação \"x\""), {}}, R"({"result":["ação \"x\""]})"},
  };
  for (const Case& c : cases) {
    const ReplyBody body = success_body(c.outcome);
    EXPECT_EQ(body.text, c.body) << c.what;
    EXPECT_EQ(body.content_type, "application/json") << c.what;
  }
}

// A result written as text stays in its blocks; the reply only adds what goes
// around it.
TEST(ReplyBody, JsonTextTravelsInItsBlocksAfterTheOutValues) {
  auto text = std::make_shared<std::string>(R"({"a":[1,2]})");
  const std::string_view whole(*text);
  // Splitting the text after 4 characters, into `{"a"` and `:[1,2]}`, checks that block boundaries
  // survive.
  const TextBlocks blocks{text, {whole.substr(0, 4), whole.substr(4)}};
  struct Case {
    const char* what;
    std::vector<boost::json::value> out_values;
    std::string head;
  };
  const Case cases[] = {
      {"alone", {}, R"({"result":[)"},
      {"after out values",
       {boost::json::value(7), boost::json::value("x")},
       R"({"result":[7,"x",)"},
  };
  for (const Case& c : cases) {
    CallOutcome outcome{c.out_values, {}, {}};
    outcome.json_text = blocks;
    const ReplyBody body = success_body(outcome);
    EXPECT_EQ(body.text, c.head) << c.what;
    std::string rest;
    for (std::string_view block : body.blocks.blocks) rest += block;
    // The blocks hold the original text followed by the closing "]}"; only the opening part is in
    // `text`.
    EXPECT_EQ(rest, std::string(whole) + "]}") << c.what;
    // The first block points into the same buffer and shares its owner, so the text lives as long
    // as the reply holds that owner.
    EXPECT_EQ(body.blocks.blocks[0].data(), whole.data()) << c.what << ": the text is not copied";
    EXPECT_EQ(body.blocks.owner, blocks.owner) << c.what;
  }
}

TEST(ReplyBody, StreamAloneIsSentRaw) {
  const ReplyBody body = success_body({{}, {}, Stream{{'%', 'P', 'D', 'F', 0}}});
  // The explicit length 5 keeps the trailing zero byte in the comparison.
  EXPECT_EQ(body.text, std::string("%PDF\0", 5));
  EXPECT_EQ(body.content_type, "application/octet-stream");
}

TEST(ReplyBody, ErrorCarriesTheText) {
  EXPECT_EQ(error_body("Operation aborted"), R"({"error":"Operation aborted"})");
  // Quotes in the message come out JSON-escaped.
  EXPECT_EQ(error_body("ORA-\"1\""), R"({"error":"ORA-\"1\""})");
}

}  // namespace
}  // namespace remote
