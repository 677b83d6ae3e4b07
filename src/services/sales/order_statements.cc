/*
 * Builds the SQL text for the order upload as plain strings. Device values pass through
 * db::quoted_or_null and document codes through code_literal. The table and key column names are
 * spliced in unquoted from the DocumentKind, so they must remain names fixed in code.
 */
#include "services/sales/order_statements.h"

#include "db/dialect.h"
#include "db/sql_values.h"
#include "services/sales/document_kind.h"

namespace services::sales {

namespace {

// The code is turned into decimal digits first, so the quoted literal holds only digits and
// possibly a minus sign.
std::string code_literal(std::int64_t code) { return db::quoted(std::to_string(code)); }

}  // namespace

std::string company_statement(std::string_view vCd_Operador) {
  // Matches the warehouse through the operator's CD_ESTOQUE. An operator with no match yields no
  // rows.
  return "SELECT E.ID FROM ESTOQUE E, OPERADOR O WHERE E.CD_ESTOQUE = O.CD_ESTOQUE AND "
         "O.CD_OPERADOR = " +
         db::quoted_or_null(vCd_Operador);
}

std::string payment_update_statement(const DocumentKind& kind, std::string_view forma,
                                     std::string_view tipo, std::int64_t code) {
  return " UPDATE " + std::string(kind.table) +
         " SET CD_FORMA_PAGTO = " + db::quoted_or_null(forma) +
         " ,CD_TIPO_PAGTO = " + db::quoted_or_null(tipo) + " WHERE " +
         std::string(kind.key_column) + " = " + code_literal(code);
}

std::string status_update_statement(std::string_view forma, std::string_view tipo,
                                    std::int64_t code) {
  // The database evaluates the status parameter function when the update runs, so the value is
  // read at that moment.
  return "UPDATE COTACAO SET CD_STATUS = F_VERIFICA_PARAMETRO('CD_STATUS_COTACAO_MOBILE') "
         ",CD_FORMA_PAGTO = " +
         db::quoted_or_null(forma) + " ,CD_TIPO_PAGTO = " + db::quoted_or_null(tipo) +
         " WHERE CD_COTACAO = " + code_literal(code);
}

std::string due_date_statement(const db::Dialect& dialect, const DocumentKind& kind,
                               std::int64_t code) {
  // The inner join drops the row when the payment form is not in FORMAS_DE_PAGAMENTO. The day
  // arithmetic is delegated to the dialect, and the result is formatted with the 'DD/MM/RRRR'
  // mask.
  return "SELECT C.CD_FORMA_PAGTO, C.CD_TIPO_PAGTO, F.ENTRADA, C.CD_TRANSPORTADORA, C.VL_FRETE, "
         "TO_CHAR(" +
         dialect.day_arithmetic("SYSDATE + F.ENTRADA") + ", 'DD/MM/RRRR') DT_ENTRADA FROM " +
         std::string(kind.table) +
         " C INNER JOIN FORMAS_DE_PAGAMENTO F ON C.CD_FORMA_PAGTO = F.CD_FORMA_PAGTO WHERE C." +
         std::string(kind.key_column) + " = " + code_literal(code);
}

}  // namespace services::sales
