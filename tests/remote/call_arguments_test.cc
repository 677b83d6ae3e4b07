#include "remote/call_arguments.h"

#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>
#include <boost/json/value_from.hpp>

#include "remote/call_refused.h"

namespace remote {
namespace {

using Segments = std::vector<std::optional<std::string>>;

const MethodSignature kMixed{
    "Mixed",
    {arg::text("vTexto"), arg::int32("vInicio"), arg::int64("Size").as_out(), arg::int64("vGrande"),
     arg::boolean("vFlag"), arg::json("vLista")},
    result::none};

std::string converted(const Segments& segments, const std::string& body) {
  return boost::json::serialize(boost::json::value_from(collect_arguments(kMixed, segments, body)));
}

TEST(CallArguments, ConvertsSegmentsAndBodyToDeclaredKinds) {
  struct Case {
    Segments segments;
    std::string body;
    std::string expected;
  };
  const Case cases[] = {
      {{"a", "1", "-9000000000", "true", "{\"x\":1}"}, "", R"(["a",1,-9000000000,true,{"x":1}])"},
      {{"a", "+7", "0", "FALSE", "null"}, "", R"(["a",7,0,false,null])"},
      {{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
       "",
       R"([null,null,null,null,null])"},
      {{"a", "1", "2", "true"}, R"({"lista":[1]})", R"(["a",1,2,true,{"lista":[1]}])"},
      {{"a", "1", "2", "true"}, R"({"_parameters":[[1]]})", R"(["a",1,2,true,[1]])"},
      {{"a"}, R"({"_parameters":[5,"6",true,{"k":"v"}]})", R"(["a",5,6,true,{"k":"v"}])"},
      {{}, R"({"_parameters":[12,"1",2,"false",null]})", R"(["12",1,2,false,null])"},
      {{"a"},
       R"({"_parameters":[5,"6",true,{"_parameters":[]}]})",
       R"(["a",5,6,true,{"_parameters":[]}])"},
      {{"a", "1", "2", "true"},
       R"({"_parameters":[1],"outro":2})",
       R"(["a",1,2,true,{"_parameters":[1],"outro":2}])"},
  };
  for (const Case& c : cases) EXPECT_EQ(converted(c.segments, c.body), c.expected) << c.body;
}

TEST(CallArguments, RefusesWhatDoesNotConvert) {
  struct Case {
    Segments segments;
    std::string body;
    std::string error;
  };
  const Case cases[] = {
      {{"a", "x1"}, "", "Argumento vInicio: \"x1\" não é um número inteiro"},
      {{"a", "1.5"}, "", "Argumento vInicio: \"1.5\" não é um número inteiro"},
      {{"a", ""}, "", "Argumento vInicio: \"\" não é um número inteiro"},
      {{"a", "+-7"}, "", "Argumento vInicio: \"+-7\" não é um número inteiro"},
      {{"a", "+"}, "", "Argumento vInicio: \"+\" não é um número inteiro"},
      {{"a", "2147483648"}, "", "Argumento vInicio: valor fora do intervalo"},
      {{"a", "1", "99999999999999999999"},
       "",
       "Argumento vGrande: \"99999999999999999999\" não é um número inteiro"},
      {{"a", "1", "2", "sim"}, "", "Argumento vFlag: \"sim\" não é um valor lógico"},
      {{"a", "1", "2", "true", "{x"}, "", "Argumento vLista: JSON inválido"},
      {{"a", "1", "2", "true"}, "{x", "JSON inválido no corpo da requisição"},
      {{"a", "1", "2", "true", "[]"}, "nao json", "JSON inválido no corpo da requisição"},
      {{"a"}, R"({"_parameters":[1.5]})", "Argumento vInicio: 1.5E0 não é um número inteiro"},
      {{"a"}, R"({"_parameters":[1,2,[]]})", "Argumento vFlag: [] não é um valor lógico"},
      {{"a", "1", "2"}, "", "Argumento vFlag: ausente"},
      {{"a", "1", "2", "true", "[]", "extra"},
       "",
       "O método Mixed recebe 5 argumentos, o caminho traz 6"},
      {{"a", "1", "2", "true", "[]"},
       R"({"_parameters":[1]})",
       "O método Mixed recebe 5 argumentos, a requisição traz mais"},
  };
  for (const Case& c : cases) {
    try {
      collect_arguments(kMixed, c.segments, c.body);
      ADD_FAILURE() << "accepted: " << c.error;
    } catch (const CallRefused& refused) {
      EXPECT_EQ(refused.what(), c.error);
    }
  }
}

TEST(CallArguments, TextTakesOtherJsonValuesAsTheirText) {
  const MethodSignature signature{
      "T", {arg::text("A"), arg::text("B"), arg::text("C")}, result::none};
  const ArgumentValues values =
      collect_arguments(signature, {}, R"({"_parameters":[12,true,{"a":1}]})");
  EXPECT_EQ(values[0], boost::json::value("12"));
  EXPECT_EQ(values[1], boost::json::value("true"));
  EXPECT_EQ(values[2], boost::json::value(R"({"a":1})"));
}

}  // namespace
}  // namespace remote
