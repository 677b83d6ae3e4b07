/*
 * Downloads every reason for cancelling a sale through download_list. CD_MOTIVO is passed as the
 * key column and DS_MOTIVO is named in the per-row log words. The date is only logged.
 */
#include "services/common/list_download.h"
#include "services/prices/prices_methods.h"

namespace services::prices {

namespace {

void fill_status(const RowView& row, transfer::TStatusCancela& status) {
  status.FCd_Motivo = row.text("CD_MOTIVO");
  status.FDs_Motivo = row.text("DS_MOTIVO");
}

}  // namespace

std::string GetListaStatusCancela_statement() {
  // SELECT * takes whatever columns the table has; fill_status reads only CD_MOTIVO and DS_MOTIVO,
  // so any other column is ignored.
  return "SELECT * FROM MOTIVO_CANCELAMENTO_VENDA ORDER BY DS_MOTIVO ";
}

std::unique_ptr<transfer::TListaStatusCancela> GetListaStatusCancela(
    remote::CallContext& context, const std::string& vData, const std::string& /*vCd_Operador*/,
    const std::string& vTipo, int vInicio, int vFim) {
  context.log("Inicializando status cancela - Data: " + vData);
  return download_list<transfer::TListaStatusCancela>(
      context, {vTipo, vInicio, vFim}, {GetListaStatusCancela_statement(), "CD_MOTIVO"},
      {"status de cancelamento", obtaining("status de cancelamento", "DS_MOTIVO"),
       "Status de cancelamento"},
      fill_status);
}

}  // namespace services::prices
