#include "services/catalog/catalog_methods.h"

#include "services/common/erp_sql.h"
#include "services/common/list_download.h"

namespace services::catalog {

namespace {

std::string GetListaGrupo_Produto_statement(const std::string& vCd_Operador) {
  return " SELECT M.CD_GRUPO, G.DS_GRUPO" + operator_products_from(vCd_Operador) +
         " AND P.ATIVO       = 'S'"
         " GROUP BY M.CD_GRUPO, G.DS_GRUPO "
         " ORDER BY G.DS_GRUPO";
}

void fill_grupo_produto(const RowView& row, transfer::TGrupo_Produto& grupo) {
  grupo.FCd_Grupo = row.text("CD_GRUPO");
  grupo.FNo_Grupo = row.text("DS_GRUPO");
}

}  // namespace

std::unique_ptr<transfer::TListaGrupo_Produto> GetListaGrupo_Produto(
    remote::CallContext& context, const std::string& /*vData*/, const std::string& vCd_Operador,
    const std::string& vTipo, int vInicio, int vFim) {
  return download_list<transfer::TListaGrupo_Produto>(
      context, {vTipo, vInicio, vFim}, {GetListaGrupo_Produto_statement(vCd_Operador), "CD_GRUPO"},
      {"grupo", obtaining("grupo", "DS_GRUPO"), "Atualização de grupo de produto"},
      fill_grupo_produto);
}

}  // namespace services::catalog
