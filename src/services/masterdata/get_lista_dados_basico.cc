/*
 * Returns one element holding today's date and a control date that lies a parameterised number of
 * days ahead, both read from a one-row statement on DUAL. The connection's Dialect supplies the
 * date-to-text and day-arithmetic fragments.
 */
#include "services/masterdata/masterdata_methods.h"

#include "db/connection.h"
#include "db/dialect.h"
#include "services/common/list_download.h"

namespace services::masterdata {

std::string GetListaDadosBasico_statement(const db::Dialect& dialect) {
  // NVL turns an unset QUANTIDADE_DIA_SINCRONISMO into 0, so DATA_CONTROLE then equals today's
  // date.
  return " SELECT " + dialect.date_text("TO_DATE(SYSDATE,'DD/MM/RRRR')") +
         " DATA,         TO_CHAR(TO_DATE(" +
         dialect.day_arithmetic(
             "SYSDATE + NVL(F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_SINCRONISMO'),0) ") +
         ",'DD/MM/RRRR'),'DD/MM/RRRR') DATA_CONTROLE  FROM DUAL";
}

std::unique_ptr<transfer::TListaDadosBasico> GetListaDadosBasico(
    remote::CallContext& context, const std::string& /*vData*/,
    const std::string& /*vCd_Operador*/) {
  const services::ListLog words{"", services::obtaining("dados básico"), "Dados básicos"};
  return services::fetch_list<transfer::TListaDadosBasico>(
      context, GetListaDadosBasico_statement(context.connection().dialect()), words,
      [](const services::RowView& row, transfer::TDadosBasico& dados) {
        dados.FData = row.text("DATA");
        dados.FDataControle = row.text("DATA_CONTROLE");
      });
}

}  // namespace services::masterdata
