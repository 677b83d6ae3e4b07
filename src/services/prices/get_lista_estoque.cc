/*
 * Describes the stock list as a PlainList value instead of a hand-written method. The statement
 * builder, the CD_PRODUTO key column, the log wording and the row filler are handed to it.
 */
#include "services/common/erp_sql.h"
#include "services/prices/prices_methods.h"

namespace services::prices {

namespace {

std::string GetListaEstoque_statement(const ListArguments& arguments) {
  return " SELECT P.CD_PRODUTO, GREATEST(E.QTD_ESTOQUE,0) QTD_ESTOQUE" +
         operator_products_from(arguments.vCd_Operador) +
         " AND P.ATIVO       = 'S'"
         " ORDER BY P.NO_PRODUTO";
}

// Both columns are copied as text, so the quantity is not parsed here.
void fill_estoque(const RowView& row, transfer::TEstoque& estoque) {
  estoque.FCd_Produto = row.text("CD_PRODUTO");
  estoque.FQuantidade = row.text("QTD_ESTOQUE");
}

}  // namespace

const PlainList<transfer::TListaEstoque> GetListaEstoque{
    .subject = "Estoque",
    .statement = GetListaEstoque_statement,
    .key_column = "CD_PRODUTO",
    .log = {"estoque", obtaining("estoque do produto", "CD_PRODUTO"), "Atualização de estoque"},
    .fill = fill_estoque,
};

}  // namespace services::prices
