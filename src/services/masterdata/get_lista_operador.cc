/*
 * Downloads the active mobile operators together with their encrypted password, price table and
 * principal stock. GetListaOperador_statement wraps the operator selection in an outer query whose
 * scalar subquery picks a stock. gestao_ambiental reads one ERP parameter once per call, and only
 * in window mode; fill_operador copies that value into every element. download_list runs the
 * statement keyed on CD_OPERADOR.
 */
#include "services/masterdata/masterdata_methods.h"

#include "db/sql_values.h"
#include "services/common/list_download.h"

namespace services::masterdata {
namespace {

using services::RowView;
using transfer::TOperador;

std::string GetListaOperador_statement(const std::string& cript_key) {
  // The subquery keeps only a principal stock that belongs to one of the operator's default
  // companies. ROWNUM = 1 takes a single such stock, and NVL yields 0 when there is none.
  return "SELECT X.*, "
         "NVL((SELECT OE.CD_ESTOQUE "
         "FROM OPERADOR_ESTOQUE OE "
         "INNER JOIN ESTOQUE E "
         "ON OE.CD_ESTOQUE = E.CD_ESTOQUE "
         "INNER JOIN OPERADOR_EMPRESA OEMP "
         "ON E.ID = OEMP.ID "
         "AND OEMP.CD_OPERADOR = OE.CD_OPERADOR "
         "WHERE OE.CD_OPERADOR = X.CD_OPERADOR "
         "AND OE.AO_PRINCIPAL = 'S' "
         "AND OEMP.PADRAO = 'S' "
         "AND ROWNUM = 1),0) CD_ESTOQUE "
         "FROM (SELECT O.CD_OPERADOR, O.NO_OPERADOR, "
         "CRIPT(O.SENHA, " +
         db::quoted(cript_key) +
         ") SENHA, "
         "O.SUPERVISAO, O.NIVEL_APROVACAO, O.CD_CATEGORIA, O.AO_LIBERA_REL_COMISSAO, "
         "NVL(O.TAB_PRECO_UTIL, F_VERIFICA_PARAMETRO('TAB_PRECO_UTIL')) TAB_PRECO_UTIL, "
         "O.AO_MOBILE_ORDEM_SEQUENCIAL "
         "FROM OPERADOR O "
         "WHERE O.AO_MOBILE = 'S' "
         "AND O.AO_ATIVO = 'S') X";
}

// Returns "" when the query yields no row.
std::string gestao_ambiental(remote::CallContext& context) {
  db::ResultSet rows = context.connection().query(
      "SELECT F_VERIFICA_PARAMETRO('AO_UTILIZA_GESTAO_AMBIENTAL') AO_AMBIENTAL FROM DUAL");
  return rows.empty() ? std::string() : rows.text(0, "AO_AMBIENTAL");
}

void fill_operador(const RowView& row, const std::string& ambiental, TOperador& operador) {
  operador.FCd_Operador = row.text("CD_OPERADOR");
  operador.FNo_Operador = row.text("NO_OPERADOR");
  operador.FSenha = row.text("SENHA");
  operador.FSupervisao = row.text("SUPERVISAO");
  operador.FNivel_Aprovacao = row.text("NIVEL_APROVACAO");
  operador.FCd_Categoria = row.text("CD_CATEGORIA");
  operador.FTabela_Preco = row.text("TAB_PRECO_UTIL");
  // The same parameter value goes into every element, and it stays "" outside window mode.
  operador.FAo_Ambiental = ambiental;
  operador.FCd_Estoque = row.text("CD_ESTOQUE");
  operador.FAo_Libera_Rel_Comissao = row.text("AO_LIBERA_REL_COMISSAO");
  operador.FAo_Ordem_Sequencial = row.text("AO_MOBILE_ORDEM_SEQUENCIAL");
}

}  // namespace

std::unique_ptr<transfer::TListaOperador> GetListaOperador(remote::CallContext& context,
                                                           const std::string& /*vData*/,
                                                           const std::string& /*vCd_Operador*/,
                                                           const std::string& vTipo, int vInicio,
                                                           int vFim) {
  const services::ListRequest request{vTipo, vInicio, vFim};
  std::string ambiental;
  // In other modes the parameter query is never run.
  if (services::list_mode(vTipo) == services::ListMode::Window) {
    ambiental = gestao_ambiental(context);
  }
  const services::ListLog words{"operador", services::obtaining("Operador", "NO_OPERADOR"),
                                "Operador"};
  return services::download_list<transfer::TListaOperador>(
      context, request, {GetListaOperador_statement(context.options().cript_key), "CD_OPERADOR"},
      words, [&ambiental](const RowView& row, TOperador& operador) {
        fill_operador(row, ambiental, operador);
      });
}

}  // namespace services::masterdata
