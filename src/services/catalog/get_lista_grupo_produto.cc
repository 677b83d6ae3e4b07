/*
 * Builds the product-group list's statement and row filler and registers them as the PlainList
 * descriptor GetListaGrupo_Produto.
 */
#include "services/catalog/catalog_methods.h"
#include "services/common/erp_sql.h"

namespace services::catalog {

namespace {

std::string GetListaGrupo_Produto_statement(const ListArguments& arguments) {
  // The operator's joins end in conditions, so " AND" filters can follow. GROUP BY lists each
  // group once, however many of its products qualify.
  return " SELECT M.CD_GRUPO, G.DS_GRUPO" + operator_products_from(arguments.vCd_Operador) +
         " AND P.ATIVO       = 'S'"
         " GROUP BY M.CD_GRUPO, G.DS_GRUPO "
         " ORDER BY G.DS_GRUPO";
}

void fill_grupo_produto(const RowView& row, transfer::TGrupo_Produto& grupo) {
  grupo.FCd_Grupo = row.text("CD_GRUPO");
  grupo.FNo_Grupo = row.text("DS_GRUPO");
}

}  // namespace

const PlainList<transfer::TListaGrupo_Produto> GetListaGrupo_Produto{
    .subject = "Grupo_Produto",
    .statement = GetListaGrupo_Produto_statement,
    .key_column = "CD_GRUPO",
    .log = {"grupo", obtaining("grupo", "DS_GRUPO"), "Atualização de grupo de produto"},
    .fill = fill_grupo_produto,
};

}  // namespace services::catalog
