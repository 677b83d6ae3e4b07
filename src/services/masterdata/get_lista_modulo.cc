/*
 * Lists every pair of an active mobile operator and a mobile module with an access flag. The
 * unjoined FROM pairs each operator with each module, and a correlated count in
 * OPERADOR_MODULO_MOBILE turns into 'S' or 'N'. open_list opens the statement for the requested
 * window, and build_list fills the TModulo elements in the chosen list mode.
 */
#include "services/masterdata/masterdata_methods.h"

#include "services/common/list_download.h"

namespace services::masterdata {
namespace {

using services::RowView;
using transfer::TModulo;

// With no join condition, 3 operators and 4 modules give 12 rows; ACESSO is 'S' when at least one
// link row exists for the pair.
constexpr const char* kGetListaModulo_statement =
    "SELECT M.CD_MODULO_MOBILE CD_MODULO, O.CD_OPERADOR, O.NO_OPERADOR, M.DESCRICAO, "
    "CASE "
    "WHEN (SELECT COUNT(*) FROM OPERADOR_MODULO_MOBILE OM WHERE OM.CD_MODULO_MOBILE = "
    "M.CD_MODULO_MOBILE AND OM.CD_OPERADOR = O.CD_OPERADOR) > 0 THEN 'S' "
    "ELSE 'N' "
    "END ACESSO "
    "FROM OPERADOR O, MODULO_MOBILE M "
    "WHERE O.AO_MOBILE = 'S' "
    "AND O.AO_ATIVO = 'S' "
    " ORDER BY O.NO_OPERADOR, M.DESCRICAO ";

// NO_OPERADOR is selected but not copied; the element carries only the operator code.
void fill_modulo(const RowView& row, TModulo& modulo) {
  modulo.FCd_Modulo = row.text("CD_MODULO");
  modulo.FDescricao = row.text("DESCRICAO");
  modulo.FAcesso = row.text("ACESSO");
  modulo.FCd_Operador = row.text("CD_OPERADOR");
}

}  // namespace

std::unique_ptr<transfer::TListaModulo> GetListaModulo(remote::CallContext& context,
                                                       const std::string& /*vData*/,
                                                       const std::string& /*vCd_Operador*/,
                                                       const std::string& vTipo, int vInicio,
                                                       int vFim) {
  const services::ListRequest request{vTipo, vInicio, vFim};
  context.log("ListaModulo - Criando Querys");
  db::ResultSet rows =
      services::open_list(context, request, {kGetListaModulo_statement, "CD_MODULO"});
  context.log("ListaModulo - Query aberta");
  const services::ListLog words{"módulos", services::obtaining("Módulo", "DESCRICAO"), "Módulos"};
  return services::build_list<transfer::TListaModulo>(context, services::list_mode(vTipo), rows,
                                                      words, fill_modulo);
}

}  // namespace services::masterdata
