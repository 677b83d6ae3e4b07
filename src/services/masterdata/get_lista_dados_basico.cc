#include "services/masterdata/get_lista_dados_basico.h"

#include "services/common/list_download.h"

namespace services::masterdata {

const std::string& dados_basico_statement() {
  static const std::string statement =
      " SELECT TO_CHAR(TO_DATE(SYSDATE,'DD/MM/RRRR')) DATA,         "
      "TO_CHAR(TO_DATE(SYSDATE + NVL(F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_SINCRONISMO'),0) "
      ",'DD/MM/RRRR'),'DD/MM/RRRR') DATA_CONTROLE  FROM DUAL";
  return statement;
}

std::unique_ptr<transfer::TListaDadosBasico> GetListaDadosBasico(
    remote::CallContext& context, const std::string& /*vData*/,
    const std::string& /*vCd_Operador*/) {
  const services::ListLog words{"", "dados básico", "", "Dados básicos"};
  return services::fetch_list<transfer::TListaDadosBasico>(
      context, dados_basico_statement(), words,
      [](const services::RowView& row, transfer::TDadosBasico& dados) {
        dados.FData = row.text("DATA");
        dados.FDataControle = row.text("DATA_CONTROLE");
      });
}

boost::json::value GetJSONListaDadosBasico(remote::CallContext& context, const std::string& vData,
                                           const std::string& vCd_Operador) {
  return services::json_twin(GetListaDadosBasico(context, vData, vCd_Operador));
}

}  // namespace services::masterdata
