// The master-data methods as devices call them: over HTTP, against the ERP
// stand-in, through the published method list.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "db/connection_pool.h"
#include "http_test_client.h"
#include "recording_log.h"
#include "remote/http_server.h"
#include "remote/method_registry.h"
#include "services/masterdata/masterdata_methods.h"
#include "support/standin.h"

namespace {

using remote_test::HttpResponse;
using remote_test::HttpTestClient;

const std::string kPath = "/datasnap/rest/TServerMethods1/";

class MasterdataHttp : public testing::Test {
 protected:
  MasterdataHttp() {
    services::masterdata::register_masterdata_methods(registry_);
    server_ = std::make_unique<remote::HttpServer>(registry_, pool_, log_.sink(), options_);
    server_->start("127.0.0.1", 0);
  }

  HttpResponse get(const std::string& method_and_arguments) {
    return client_().get(kPath + method_and_arguments);
  }
  static boost::json::value result_of(const HttpResponse& response) {
    EXPECT_EQ(response.status, 200u) << response.body;
    return boost::json::parse(response.body).at("result").at(0);
  }

  remote::MethodRegistry registry_;
  remote_test::RecordingLog log_;
  remote::ServiceOptions options_;
  db::ConnectionPool pool_{test_support::standin_settings(), 2, std::chrono::seconds(5)};
  std::unique_ptr<remote::HttpServer> server_;

 private:
  HttpTestClient& client_() {
    if (!client_storage_) client_storage_ = std::make_unique<HttpTestClient>(server_->port());
    return *client_storage_;
  }
  std::unique_ptr<HttpTestClient> client_storage_;
};

TEST_F(MasterdataHttp, CountModeAnswersOneElementWithTheTotal) {
  boost::json::value lista = result_of(get("GetJSONListaCliente/01-01-2024/1/T/0/0"));
  EXPECT_EQ(lista.at("type"), "utCliente.TListaCliente");
  EXPECT_EQ(lista.at("fields").at("FListaCliente").at(0).at("fields").at("FQtd_Registro"), "120");
}

TEST_F(MasterdataHttp, EmptyWindowAnswersNull) {
  HttpResponse response = get("GetJSONListaCliente/01-01-2024/1/I/121/150");
  EXPECT_EQ(response.status, 200u);
  EXPECT_EQ(response.body, R"({"result":[null]})");
}

TEST_F(MasterdataHttp, ListAndJsonTwinAnswerTheSameEnvelope) {
  boost::json::value lista = result_of(get("GetListaCliente/x/2/I/1/2"));
  EXPECT_EQ(lista, result_of(get("GetJSONListaCliente/x/2/I/1/2")));
  EXPECT_EQ(lista.at("fields").at("FListaCliente").at(0).at("fields").at("FEnderecoCliente").at(0).at("id"),
            3);
}

TEST_F(MasterdataHttp, OperatorCodeThatIsNotANumberIsAnErrorReply) {
  HttpResponse response = get("GetJSONListaCliente/x/1%20OR%201=1/T/0/0");
  EXPECT_EQ(response.status, 500u);
  EXPECT_EQ(boost::json::parse(response.body).at("error"),
            "Valor inválido para número inteiro: '1 OR 1=1'");
}

TEST_F(MasterdataHttp, LogsTheLinesOfOneSmallCallInOrder) {
  result_of(get("GetJSONListaCliente/x/2/I/1/2"));
  std::vector<std::string> ours;
  for (const std::string& line : log_.lines()) {
    for (const char* expected : {"Obtendo Cliente: Mercado Bom Preço", "Obtendo Cliente: Oficina Dois Irmãos",
                                 "Cliente - Processo Finalizado.", "----------------------------"}) {
      if (line.find(expected) != std::string::npos) ours.push_back(expected);
    }
  }
  EXPECT_EQ(ours, (std::vector<std::string>{"Obtendo Cliente: Mercado Bom Preço",
                                            "Obtendo Cliente: Oficina Dois Irmãos",
                                            "Cliente - Processo Finalizado.",
                                            "----------------------------"}));
}

TEST_F(MasterdataHttp, EveryMethodAnswers) {
  for (const char* call : {"GetListaOperador/x/x/T/0/0", "GetJSONListaOperador/x/x/I/1/1",
                           "GetListaModulo/x/x/T/0/0", "GetJSONListaModulo/x/x/I/1/1",
                           "GetListaParametro/LOGISTICA", "GetJSONListaParametro/x",
                           "GetListaDinamico/x/x", "GetJSONListaDinamico/x/x"}) {
    boost::json::value lista = result_of(get(call));
    EXPECT_TRUE(lista.is_object()) << call;
  }
}

TEST_F(MasterdataHttp, ChecaParametroIsPublishedButRefusesRemoteCalls) {
  ASSERT_NE(registry_.find("Checa_Parametro"), nullptr);
  EXPECT_FALSE(registry_.find("Checa_Parametro")->callable());
  EXPECT_EQ(get("Checa_Parametro/MASCARA_LOTE/false/null").status, 500u);
}

}  // namespace
