// The master-data methods as devices call them: over HTTP, against the ERP
// stand-in, through the published method list.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "method_server.h"
#include "services/masterdata/masterdata_methods.h"

namespace {

using remote_test::HttpResponse;

class MasterdataHttp : public testing::Test {
 protected:
  // Each test gets a server with the master-data methods registered through
  // register_masterdata_methods.
  remote_test::MethodServer server_{&services::masterdata::register_masterdata_methods};
};

TEST_F(MasterdataHttp, CountModeAnswersOneElementWithTheTotal) {
  // The path segments follow GetListaCliente's arguments: date, operator, mode, start and end of
  // the window.
  boost::json::value lista = server_.result("GetJSONListaCliente/01-01-2024/1/T/0/0");
  EXPECT_EQ(lista.at("type"), "utCliente.TListaCliente");
  // Count mode answers one element whose FQtd_Registro is the total, 120 for operator 1.
  EXPECT_EQ(lista.at("fields").at("FListaCliente").at(0).at("fields").at("FQtd_Registro"), "120");
}

TEST_F(MasterdataHttp, EmptyWindowAnswersNull) {
  // Window 121..150 starts after operator 1's last customer, so the reply is a result array
  // holding null, with status 200 rather than an error.
  HttpResponse response = server_.request("GET", "GetJSONListaCliente/01-01-2024/1/I/121/150");
  EXPECT_EQ(response.status, 200u);
  EXPECT_EQ(response.body, R"({"result":[null]})");
}

TEST_F(MasterdataHttp, ListAndJsonTwinAnswerTheSameEnvelope) {
  // The plain and JSON forms of the method must give equal envelopes for the same arguments, here
  // operator 2's window 1..2.
  boost::json::value lista = server_.result("GetListaCliente/x/2/I/1/2");
  EXPECT_EQ(lista, server_.result("GetJSONListaCliente/x/2/I/1/2"));
  // The nested address array is inside the customer's fields, and its first element carries id 3.
  EXPECT_EQ(lista.at("fields")
                .at("FListaCliente")
                .at(0)
                .at("fields")
                .at("FEnderecoCliente")
                .at(0)
                .at("id"),
            3);
}

TEST_F(MasterdataHttp, OperatorCodeThatIsNotANumberIsAnErrorReply) {
  // "%20" decodes to spaces, so the operator segment is "1 OR 1=1". It does not parse as an
  // integer, and the reply is status 500 with an error that quotes the text.
  HttpResponse response = server_.request("GET", "GetJSONListaCliente/x/1%20OR%201=1/T/0/0");
  EXPECT_EQ(response.status, 500u);
  EXPECT_EQ(boost::json::parse(response.body).at("error"),
            "Valor inválido para número inteiro: '1 OR 1=1'");
}

TEST_F(MasterdataHttp, LogsTheLinesOfOneSmallCallInOrder) {
  server_.result("GetJSONListaCliente/x/2/I/1/2");
  std::vector<std::string> ours;
  // Keeps only the four lines of interest in the order the log has them; every other log line is
  // ignored.
  for (const std::string& line : server_.log().lines()) {
    for (const char* expected :
         {"Obtendo Cliente: Mercado Bom Preço", "Obtendo Cliente: Oficina Dois Irmãos",
          "Cliente - Processo Finalizado.", "----------------------------"}) {
      if (line.find(expected) != std::string::npos) ours.push_back(expected);
    }
  }
  EXPECT_EQ(ours, (std::vector<std::string>{
                      "Obtendo Cliente: Mercado Bom Preço", "Obtendo Cliente: Oficina Dois Irmãos",
                      "Cliente - Processo Finalizado.", "----------------------------"}));
}

TEST_F(MasterdataHttp, EveryMethodAnswers) {
  // Each operator, module, parameter and dynamic-field method in both its plain and JSON forms;
  // "x" fills the text arguments.
  for (const char* call :
       {"GetListaOperador/x/x/T/0/0", "GetJSONListaOperador/x/x/I/1/1", "GetListaModulo/x/x/T/0/0",
        "GetJSONListaModulo/x/x/I/1/1", "GetListaParametro/LOGISTICA", "GetJSONListaParametro/x",
        "GetListaDinamico/x/x", "GetJSONListaDinamico/x/x"}) {
    boost::json::value lista = server_.result(call);
    EXPECT_TRUE(lista.is_object()) << call;
  }
}

TEST_F(MasterdataHttp, ChecaParametroIsPublishedButRefusesRemoteCalls) {
  // Checa_Parametro is in the registry, yet callable() is false, and an HTTP request for it gets
  // status 500.
  ASSERT_NE(server_.registry().find("Checa_Parametro"), nullptr);
  EXPECT_FALSE(server_.registry().find("Checa_Parametro")->callable());
  EXPECT_EQ(server_.request("GET", "Checa_Parametro/MASCARA_LOTE/false/null").status, 500u);
}

}  // namespace
