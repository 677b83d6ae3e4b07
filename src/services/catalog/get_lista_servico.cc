#include "services/catalog/get_lista_servico.h"

#include "db/sql_values.h"
#include "services/common/list_download.h"

namespace services::catalog {

namespace {

std::string inner_statement(const std::string& vCd_Operador) {
  return " SELECT I.CD_INDICE, I.DS_INDICE, SE.CD_SERVICO, SE.DS_SERVICO, S.VALOR"
         " FROM SEGURADORA_INDICE S INNER JOIN INDICE I ON S.CD_INDICE = I.CD_INDICE"
         " INNER JOIN SERVICO SE ON I.CD_INDICE = SE.CD_INDICE"
         " WHERE S.CD_SEGURADORA = (SELECT CD_SEGURADORA_PARTICULAR FROM PARAMETROS)"
         " AND S.CD_INDICE IN (SELECT IM.CD_INDICE FROM INDICE_MOBILE IM WHERE IM.CD_OPERADOR = " +
         db::quoted(vCd_Operador) + ")"
         " ORDER BY I.DS_INDICE, SE.DS_SERVICO";
}

void fill(const RowView& row, transfer::TServico& element) {
  element.FCd_Indice = row.text("CD_INDICE");
  element.FDs_Indice = row.text("DS_INDICE");
  element.FCd_Servico = row.text("CD_SERVICO");
  element.FDs_Servico = row.text("DS_SERVICO");
  element.FValor = row.text("VALOR");
}

}  // namespace

std::unique_ptr<transfer::TListaServico> GetListaServico(remote::CallContext& context,
    const std::string& /*vData*/, const std::string& vCd_Operador, const std::string& vTipo,
    int vInicio, int vFim) {
  return download_list<transfer::TListaServico>(context, {vTipo, vInicio, vFim}, inner_statement(vCd_Operador),
                                               "CD_INDICE", {"serviços", "serviço", "DS_SERVICO", "Produto", "------------------------------"}, fill);
}

boost::json::value GetJSONListaServico(remote::CallContext& context, const std::string& vData,
    const std::string& vCd_Operador, const std::string& vTipo, int vInicio, int vFim) {
  return json_twin(GetListaServico(context, vData, vCd_Operador, vTipo, vInicio, vFim));
}

}  // namespace services::catalog
