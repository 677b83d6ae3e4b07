#include "services/catalog/get_lista_grupo_produto.h"

#include "services/catalog/operator_products.h"
#include "services/common/list_download.h"

namespace services::catalog {

namespace {

std::string inner_statement(const std::string& vCd_Operador) {
  return " SELECT M.CD_GRUPO, G.DS_GRUPO" + operator_products_from(vCd_Operador) +
         " AND P.ATIVO       = 'S'"
         " GROUP BY M.CD_GRUPO, G.DS_GRUPO "
         " ORDER BY G.DS_GRUPO";
}

void fill(const RowView& row, transfer::TGrupo_Produto& element) {
  element.FCd_Grupo = row.text("CD_GRUPO");
  element.FNo_Grupo = row.text("DS_GRUPO");
}

}  // namespace

std::unique_ptr<transfer::TListaGrupo_Produto> GetListaGrupo_Produto(remote::CallContext& context,
    const std::string& /*vData*/, const std::string& vCd_Operador, const std::string& vTipo,
    int vInicio, int vFim) {
  return download_list<transfer::TListaGrupo_Produto>(context, {vTipo, vInicio, vFim}, inner_statement(vCd_Operador),
                                               "CD_GRUPO", {"grupo", "grupo", "DS_GRUPO", "Atualização de grupo de produto"}, fill);
}

boost::json::value GetJSONListaGrupo_Produto(remote::CallContext& context, const std::string& vData,
    const std::string& vCd_Operador, const std::string& vTipo, int vInicio, int vFim) {
  return json_twin(GetListaGrupo_Produto(context, vData, vCd_Operador, vTipo, vInicio, vFim));
}

}  // namespace services::catalog
