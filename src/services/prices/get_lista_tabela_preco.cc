/*
 * Downloads the price tables an operator may apply on the host's current date.
 * GetListaTabela_Preco first reads the operator's SUPERVISAO, NIVEL_APROVACAO and CD_CATEGORIA and
 * packs them into a PriceTableViewer. It then builds the main statement from that viewer and hands
 * it to download_list. The anonymous helpers turn the viewer into the approval clause and copy
 * each result row into a TTabela_Preco. The operator lookup must run first, since the statement
 * cannot be built without it.
 */
#include <algorithm>

#include "db/connection.h"
#include "db/sql_values.h"
#include "services/common/host_date.h"
#include "services/common/list_download.h"
#include "services/prices/prices_methods.h"

namespace services::prices {

namespace {

// The level enters the statement as it stands, so it must be a number; a
// supervisor without one counts as level 0, as tables without one do.
std::string approval_level(std::string nivel_aprovacao) {
  if (nivel_aprovacao.empty()) return "0";
  // A decimal comma becomes a point, so "1,5" reaches db::decimal_value as "1.5".
  std::replace(nivel_aprovacao.begin(), nivel_aprovacao.end(), ',', '.');
  return db::decimal_value(nivel_aprovacao);
}

// A plain operator ("N" exactly) sees no supervision table; anybody else,
// a NULL flag included, is a supervisor and sees the tables up to its level.
std::string approval_clause(const PriceTableViewer& viewer) {
  // The test is exact and case-sensitive: "n", "S" or " N" all take the supervisor branch.
  if (viewer.supervisao == "N") return " AND NVL(S.SUPERVISAO,'N') = 'N'";
  // NVL counts tables without a level as level 0. A supervisor of level 2 therefore sees tables of
  // level 0, null, 2 or anything below 2.
  return " AND NVL(S.NIVEL_APROVACAO, 0) <= " + approval_level(viewer.nivel_aprovacao);
}

void fill_tabela(const RowView& row, transfer::TTabela_Preco& tabela) {
  tabela.FAo_Vl_Custo = row.text("AO_VL_CUSTO");
  tabela.FLucro_Produto = row.text("LUCRO_PRODUTO");
  tabela.FNreg_Itens = row.text("NREG_ITENS");
  tabela.FCd_Tabela = row.text("COD_TABELA");
  tabela.FCd_Grupo = row.text("CD_GRUPO");
  tabela.FCd_Categoria = row.text("CD_CATEGORIA");
  tabela.FSupervisao = row.text("SUPERVISAO");
  tabela.FNivel_Aprovacao = row.text("NIVEL_APROVACAO");
  tabela.FCor = row.text("COR");
}

}  // namespace

std::string GetListaTabela_Preco_operator_statement(const std::string& vCd_Operador) {
  return "SELECT SUPERVISAO, NIVEL_APROVACAO, CD_CATEGORIA FROM OPERADOR WHERE CD_OPERADOR = " +
         db::quoted(vCd_Operador);
}

std::string GetListaTabela_Preco_statement(const db::Dialect& dialect, const std::string& today,
                                           const PriceTableViewer& viewer) {
  // The date text is read with 'DD/MM/RRRR', which matches the dd/mm/yyyy form host_today
  // produces. A table with no VIGENCIA_FIM stays valid until SYSDATE + 360, written in the
  // connection's dialect.
  return " SELECT S.CD_TABELA_ITEM COD_TABELA, S.AO_VL_CUSTO, S.LUCRO_PRODUTO, S.NREG_ITENS,"
         " S.CD_TABELA_VENDAS, S.CD_GRUPO, S.CD_CATEGORIA, S.SUPERVISAO, S.NIVEL_APROVACAO, S.COR"
         " FROM V_TABELA_PRECOS S"
         " WHERE TO_DATE(" +
         db::quoted(today) + ",'DD/MM/RRRR') BETWEEN VIGENCIA_INI AND NVL(VIGENCIA_FIM, " +
         dialect.day_arithmetic("SYSDATE + 360") +
         ") "
         "   AND S.AO_NFISCAL LIKE 'S%' " +
         approval_clause(viewer) +
         " AND S.CD_CATEGORIA = " + db::quoted_or_null(viewer.cd_categoria) +
         " AND NVL(F_VERIFICA_PARAMETRO('AO_UTILIZA_TABELA_PRECO'),'N') = 'S' "
         " ORDER BY S.CD_TABELA_ITEM ";
}

std::unique_ptr<transfer::TListaTabela_Preco> GetListaTabela_Preco(remote::CallContext& context,
                                                                   const std::string& vData,
                                                                   const std::string& vCd_Operador,
                                                                   const std::string& vTipo,
                                                                   int vInicio, int vFim) {
  context.log("Inicializando tabela preço - Data: " + vData);
  const ListLog words{"tabela de preço", obtaining("tabela de preço", "COD_TABELA"),
                      "Tabela de preço"};
  db::Connection& connection = context.connection();
  const db::ResultSet operador =
      connection.query(GetListaTabela_Preco_operator_statement(vCd_Operador));
  // Without an operator row there is no category or level to filter by. So the closing log line is
  // written and nullptr is returned without running the main statement.
  if (operador.empty()) {
    log_closing(context, words);
    return nullptr;
  }
  // Only row 0 is read; any further rows for the same code are ignored.
  const PriceTableViewer viewer{operador.text(0, "SUPERVISAO"), operador.text(0, "NIVEL_APROVACAO"),
                                operador.text(0, "CD_CATEGORIA")};
  // The date comes from the host clock, not from vData.
  return download_list<transfer::TListaTabela_Preco>(
      context, {vTipo, vInicio, vFim},
      {GetListaTabela_Preco_statement(connection.dialect(), host_today(), viewer), "CD_GRUPO"},
      words, fill_tabela);
}

}  // namespace services::prices
