#include "services/common/erp_sql.h"
#include "services/common/list_download.h"
#include "services/prices/prices_methods.h"

namespace services::prices {

namespace {

void fill_estoque(const RowView& row, transfer::TEstoque& estoque) {
  estoque.FCd_Produto = row.text("CD_PRODUTO");
  estoque.FQuantidade = row.text("QTD_ESTOQUE");
}

}  // namespace

std::string GetListaEstoque_statement(const std::string& vCd_Operador) {
  return " SELECT P.CD_PRODUTO, GREATEST(E.QTD_ESTOQUE,0) QTD_ESTOQUE" +
         operator_products_from(vCd_Operador) +
         " AND P.ATIVO       = 'S'"
         " ORDER BY P.NO_PRODUTO";
}

std::unique_ptr<transfer::TListaEstoque> GetListaEstoque(remote::CallContext& context,
                                                         const std::string& /*vData*/,
                                                         const std::string& vCd_Operador,
                                                         const std::string& vTipo, int vInicio,
                                                         int vFim) {
  return download_list<transfer::TListaEstoque>(
      context, {vTipo, vInicio, vFim}, {GetListaEstoque_statement(vCd_Operador), "CD_PRODUTO"},
      {"estoque", obtaining("estoque do produto", "CD_PRODUTO"), "Atualização de estoque"},
      fill_estoque);
}

}  // namespace services::prices
