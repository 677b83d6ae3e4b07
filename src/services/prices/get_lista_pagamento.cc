#include "db/connection.h"
#include "db/dialect.h"
#include "db/sql_values.h"
#include "services/common/list_download.h"
#include "services/prices/prices_methods.h"
#include "services/prices/prices_sql.h"

namespace services::prices {

namespace {

std::string pagamento_line(const RowView& row) {
  return "Obtendo Pagamento - Cliente: " + row.text("CD_CLIENTE") +
         " - Forma: " + row.text("DS_FORMA_PAGTO") + " - Tipo: " + row.text("DS_TIPO_PAGTO");
}

void fill_pagamento(const RowView& row, transfer::TPagamento& pagamento) {
  pagamento.FCd_Cliente = row.text("CD_CLIENTE");
  pagamento.FCd_Forma_Pagto = row.text("CD_FORMA_PAGTO");
  pagamento.FDs_Forma_Pagto = row.text("DS_FORMA_PAGTO");
  pagamento.FAo_Operacao_Forma_Pagto = row.text("AO_OPERACAO_FORMA_PAGTO");
  pagamento.FCd_Tipo_Pagto = row.text("CD_TIPO_PAGTO");
  pagamento.FDs_Tipo_Pagto = row.text("DS_TIPO_PAGTO");
}

}  // namespace

std::string GetListaPagamento_company_statement(const std::string& vCd_Operador) {
  return "SELECT ID FROM OPERADOR_EMPRESA WHERE CD_OPERADOR = " + db::quoted(vCd_Operador) +
         " AND PADRAO = 'S' ";
}

// Without a default company the company is NULL, which no type matches: an
// empty literal would match types without a company on the stand-in.
// By form name, then type name with the rows without a type (the walk-in
// customer's forms) after the others, as Oracle sorts NULL; written out
// (Oracle takes no expression in the ORDER BY of a UNION, so the union is
// wrapped), because the stand-in sorts NULL first and would number the
// windows otherwise.
std::string GetListaPagamento_statement(const db::Dialect& dialect, const std::string& vCd_Operador,
                                        const std::string& company_id) {
  const std::string company = db::quoted_or_null(company_id);
  const std::string tomorrow = dialect.day_arithmetic("SYSDATE+1");
  return "SELECT * FROM ( SELECT * FROM ( "
         "SELECT CAST(C.CD_CLIENTE AS VARCHAR2(20)) CD_CLIENTE, C.CD_FORMA_PAGTO, F.DESCRICAO "
         "DS_FORMA_PAGTO,"
         " AO_OPERACAO_FORMA_PAGTO, T.CD_TIPO_PAGTO, TP.DS_TIPO_PAGTO"
         " FROM CLIENTE_FORMA_PAGTO_RECUSADO C"
         " INNER JOIN FORMAS_DE_PAGAMENTO F ON F.CD_FORMA_PAGTO = C.CD_FORMA_PAGTO"
         " INNER JOIN CLIENTE CLI ON C.CD_CLIENTE = CLI.CD_CLIENTE"
         " LEFT JOIN TIPO_PAGTO_CLIENTE T ON ((C.CD_CLIENTE = T.CD_CLIENTE) AND (F.CD_FORMA_PAGTO "
         "= T.CD_FORMA_PAGTO))"
         " LEFT JOIN TIPO_DE_PAGAMENTO TP ON T.CD_TIPO_PAGTO = TP.CD_TIPO_PAGTO"
         " WHERE C.CD_CLIENTE IN (" +
         operator_customers_and_walk_in(vCd_Operador) +
         ")"
         " AND NVL(TP.ID," +
         company + ") = " + company + " AND TRUNC(NVL(F.DT_VENCIMENTO," + tomorrow +
         ")) >= TRUNC(SYSDATE)"
         " UNION "
         "SELECT NULL CD_CLIENTE, FP.CD_FORMA_PAGTO, FP.DESCRICAO DS_FORMA_PAGTO,"
         " NULL AO_OPERACAO_FORMA_PAGTO, TP.CD_TIPO_PAGTO, TP.DS_TIPO_PAGTO"
         " FROM FORMAS_DE_PAGAMENTO_TIPO F,"
         " FORMAS_DE_PAGAMENTO      FP,"
         " TIPO_DE_PAGAMENTO        TP"
         " WHERE F.CD_FORMA_PAGTO = FP.CD_FORMA_PAGTO"
         " AND F.CD_TIPO_PAGTO = TP.CD_TIPO_PAGTO"
         " AND NVL(TP.ID," +
         company + ") = " + company + " AND TRUNC(NVL(FP.DT_VENCIMENTO," + tomorrow +
         ")) >= TRUNC(SYSDATE)"
         " ) U ORDER BY 3, CASE WHEN U.DS_TIPO_PAGTO IS NULL THEN 1 ELSE 0 END, 6 )X ";
}

std::unique_ptr<transfer::TListaPagamento> GetListaPagamento(remote::CallContext& context,
                                                             const std::string& /*vData*/,
                                                             const std::string& vCd_Operador,
                                                             const std::string& vTipo, int vInicio,
                                                             int vFim) {
  db::Connection& connection = context.connection();
  const db::ResultSet company = connection.query(GetListaPagamento_company_statement(vCd_Operador));
  const std::string company_id = company.empty() ? std::string() : company.text(0, "ID");
  return download_list<transfer::TListaPagamento>(
      context, {vTipo, vInicio, vFim},
      {GetListaPagamento_statement(connection.dialect(), vCd_Operador, company_id),
       "DS_FORMA_PAGTO"},
      {"pagamento", pagamento_line, "Pagamentos"}, fill_pagamento);
}

}  // namespace services::prices
