/*
 * Builds the product catalogue statement for an operator and copies each row into a TProduto
 * through download_list. It returns the active, mobile-enabled products of the operator's groups,
 * ordered by product code, and closes the log with the long line of dashes.
 */
#include "services/catalog/catalog_methods.h"

#include "services/common/erp_sql.h"
#include "services/common/list_download.h"

namespace services::catalog {

namespace {

std::string GetListaProduto_statement(const std::string& vCd_Operador) {
  // The column aliases here (VL_VENDA, QTD_MINIMA, QTD_ESTOQUE, VL_CUSTO) are the names
  // fill_produto reads, so renaming one breaks the filler. The defaults are applied in SQL: a
  // missing price or cost reads 0, a missing minimum reads 1, and GREATEST turns a stock of -3
  // into 0.
  return " SELECT P.CD_PRODUTO, P.CD_PRODUTO_ORIGINAL, P.CODIGO_BARRA, P.NO_PRODUTO,"
         " NVL(P.VL_VENDA,0) VL_VENDA, M.CD_GRUPO, G.DS_GRUPO, NVL(P.QTD_MINIMA,1) QTD_MINIMA,"
         " P.AO_MULTIPLO_VENDA_MINIMA, GREATEST(E.QTD_ESTOQUE,0) QTD_ESTOQUE, NVL(P.VL_CUSTO,0) "
         "VL_CUSTO,"
         " E.CD_ESTOQUE, P.DINAMICO1, P.DINAMICO2, P.DINAMICO3, P.DINAMICO4, P.DINAMICO5, "
         "P.DINAMICO6,"
         " P.DINAMICO7, P.DINAMICO8, P.CD_PLANO_CONTAS_PRODUTO, P.OBRIGA_OBSERVACAO_VENDA_MOBILE,"
         " P.CD_PRODUTO_ADICIONAL" +
         operator_products_from(vCd_Operador) +
         " AND P.ATIVO           = 'S'"
         " AND P.AO_ENVIA_MOBILE = 'S'"
         " ORDER BY P.CD_PRODUTO ";
}

// Every field is copied as the text of its column, with no conversion on the server.
void fill_produto(const RowView& row, transfer::TProduto& produto) {
  produto.FCd_Produto = row.text("CD_PRODUTO");
  produto.FCd_Original = row.text("CD_PRODUTO_ORIGINAL");
  produto.FCd_Barra = row.text("CODIGO_BARRA");
  produto.FNo_Produto = row.text("NO_PRODUTO");
  // FValor and FMenorValor both carry the sale price, since the statement selects no separate
  // lowest price.
  produto.FValor = row.text("VL_VENDA");
  produto.FMenorValor = row.text("VL_VENDA");
  produto.FCd_Grupo = row.text("CD_GRUPO");
  produto.FQtd_Minima = row.text("QTD_MINIMA");
  produto.FAo_Multiplo_Venda_Minima = row.text("AO_MULTIPLO_VENDA_MINIMA");
  produto.FQtd_Estoque = row.text("QTD_ESTOQUE");
  produto.FVl_Custo = row.text("VL_CUSTO");
  produto.FCd_Estoque = row.text("CD_ESTOQUE");
  produto.FDinamico1 = row.text("DINAMICO1");
  produto.FDinamico2 = row.text("DINAMICO2");
  produto.FDinamico3 = row.text("DINAMICO3");
  produto.FDinamico4 = row.text("DINAMICO4");
  produto.FDinamico5 = row.text("DINAMICO5");
  produto.FDinamico6 = row.text("DINAMICO6");
  produto.FDinamico7 = row.text("DINAMICO7");
  produto.FDinamico8 = row.text("DINAMICO8");
  produto.FCd_Plano_Contas_Produto = row.text("CD_PLANO_CONTAS_PRODUTO");
  produto.FObriga_Observacao_Venda_Mobile = row.text("OBRIGA_OBSERVACAO_VENDA_MOBILE");
  produto.FCd_Adicional = row.text("CD_PRODUTO_ADICIONAL");
}

}  // namespace

std::unique_ptr<transfer::TListaProduto> GetListaProduto(remote::CallContext& context,
                                                         const std::string& /*vData*/,
                                                         const std::string& vCd_Operador,
                                                         const std::string& vTipo, int vInicio,
                                                         int vFim) {
  // The source pairs the statement with CD_PRODUTO as its key column. The log uses "Produto" for
  // the per-row and closing texts.
  return download_list<transfer::TListaProduto>(
      context, {vTipo, vInicio, vFim}, {GetListaProduto_statement(vCd_Operador), "CD_PRODUTO"},
      {"produtos", obtaining("Produto", "NO_PRODUTO"), "Produto", kLongClosingDashes},
      fill_produto);
}

}  // namespace services::catalog
