/*
 * Reads four ERP parameters in a single row and returns them as one TDinamico element through
 * fetch_list.
 */
#include "services/masterdata/masterdata_methods.h"

#include "services/common/list_download.h"

namespace services::masterdata {
namespace {

// Each parameter is read by a scalar subquery, and the outer FROM DUAL yields exactly one row, so
// the list always has one element as long as the query succeeds.
constexpr const char* kGetListaDinamico_statement =
    "SELECT (SELECT F_VERIFICA_PARAMETRO('AO_OBRIGA_DINAMICO_VENDA') FROM DUAL) AO_OBRIGA, "
    "(SELECT F_VERIFICA_PARAMETRO('NOME_CAMPO_DINAMICO_1_VENDAS') FROM DUAL) DINAMICO1, "
    "(SELECT F_VERIFICA_PARAMETRO('NOME_CAMPO_DINAMICO_2_VENDAS') FROM DUAL) DINAMICO2, "
    "(SELECT F_VERIFICA_PARAMETRO('QTD_PAGINACAO_PRODUTO_MOBILE') FROM DUAL) "
    "QTD_PAGINACAO_PRODUTO_MOBILE "
    "FROM DUAL";

}  // namespace

std::unique_ptr<transfer::TListaDinamico> GetListaDinamico(remote::CallContext& context,
                                                           const std::string& /*vData*/,
                                                           const std::string& /*vCd_Operador*/) {
  const services::ListLog words{"", services::obtaining("campos dinâmicos para venda"),
                                "Campos dinâmicos"};
  return services::fetch_list<transfer::TListaDinamico>(
      context, kGetListaDinamico_statement, words,
      [](const services::RowView& row, transfer::TDinamico& dinamico) {
        dinamico.FAo_Obriga = row.text("AO_OBRIGA");
        dinamico.FDinamico1 = row.text("DINAMICO1");
        dinamico.FDinamico2 = row.text("DINAMICO2");
        // The column QTD_PAGINACAO_PRODUTO_MOBILE fills the field FQtd_Paginacao_Produto.
        dinamico.FQtd_Paginacao_Produto = row.text("QTD_PAGINACAO_PRODUTO_MOBILE");
      });
}

}  // namespace services::masterdata
