/*
 * Builds the service list's statement, which prices the operator's enabled price indices for the
 * insurer set in PARAMETROS, and registers it with its row filler as a PlainList descriptor.
 */
#include "db/sql_values.h"
#include "services/catalog/catalog_methods.h"

namespace services::catalog {

namespace {

std::string GetListaServico_statement(const ListArguments& arguments) {
  // The insurer comes from a scalar subquery over PARAMETROS, so that table must hold one row or
  // Oracle fails the statement. The operator code enters only through db::quoted.
  return " SELECT I.CD_INDICE, I.DS_INDICE, SE.CD_SERVICO, SE.DS_SERVICO, S.VALOR"
         " FROM SEGURADORA_INDICE S INNER JOIN INDICE I ON S.CD_INDICE = I.CD_INDICE"
         " INNER JOIN SERVICO SE ON I.CD_INDICE = SE.CD_INDICE"
         " WHERE S.CD_SEGURADORA = (SELECT CD_SEGURADORA_PARTICULAR FROM PARAMETROS)"
         " AND S.CD_INDICE IN (SELECT IM.CD_INDICE FROM INDICE_MOBILE IM WHERE IM.CD_OPERADOR = " +
         db::quoted(arguments.vCd_Operador) +
         ")"
         " ORDER BY I.DS_INDICE, SE.DS_SERVICO";
}

// VALOR is the index price from SEGURADORA_INDICE, so every service of one index carries the same
// value.
void fill_servico(const RowView& row, transfer::TServico& servico) {
  servico.FCd_Indice = row.text("CD_INDICE");
  servico.FDs_Indice = row.text("DS_INDICE");
  servico.FCd_Servico = row.text("CD_SERVICO");
  servico.FDs_Servico = row.text("DS_SERVICO");
  servico.FValor = row.text("VALOR");
}

}  // namespace

// The closing line says "Produto": the devices' logs have always read so.
const PlainList<transfer::TListaServico> GetListaServico{
    .subject = "Servico",
    .statement = GetListaServico_statement,
    .key_column = "CD_INDICE",
    .log = {"serviços", obtaining("serviço", "DS_SERVICO"), "Produto", kLongClosingDashes},
    .fill = fill_servico,
};

}  // namespace services::catalog
