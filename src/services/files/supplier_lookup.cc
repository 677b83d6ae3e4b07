/*
 * Finds the supplier a picture belongs to by building a per-prefix query, running it and returning
 * the first CD_FORNECEDOR as text. supplier_statement chooses the table from the prefix, and
 * outsourced_service_statement splits SERVTER keys into service and supplier. Every key part
 * enters through db::quoted.
 */
#include "services/files/supplier_lookup.h"

#include "db/connection.h"
#include "db/sql_values.h"

namespace services::files {

namespace {

std::string outsourced_service_statement(std::string_view key) {
  // Splits at the first ';': "10;42" gives service "10" and supplier "42", while "42" gives
  // service "" and supplier "42".
  const std::size_t separator = key.find(';');
  const std::string_view service =
      separator == std::string_view::npos ? std::string_view() : key.substr(0, separator);
  const std::string_view supplier =
      separator == std::string_view::npos ? key : key.substr(separator + 1);
  return "SELECT CD_FORNECEDOR FROM SERVICO_TERCEIRO ST JOIN FORNECEDOR_SERV_TERCEIRO F ON "
         "ST.CD_SERVICO_TER = F.CD_SERVICO_TER WHERE ST.CD_SERVICO_TER = " +
         db::quoted(service) + " AND F.CD_FORNECEDOR = " + db::quoted(supplier) + " AND ROWNUM = 1";
}

std::string supplier_statement(std::string_view prefix, std::string_view key) {
  if (prefix == "ENTRADA") {
    return "SELECT CD_FORNECEDOR FROM ENTRADA_ESTOQUE WHERE NR_ENTRADA = " + db::quoted(key);
  }
  if (prefix == "COPAGAR") {
    return "SELECT CD_FORNECEDOR FROM CONTAS_PAGAR WHERE NR_CONTA = " + db::quoted(key);
  }
  if (prefix == "FORNECE" || prefix == "LGPDFOR") {
    return "SELECT CD_FORNECEDOR FROM FORNECEDOR WHERE CD_FORNECEDOR = " + db::quoted(key);
  }
  if (prefix == "SERVTER") return outsourced_service_statement(key);
  // Any prefix not matched above falls through to the collection lookup.
  return "SELECT FCC.CD_FORNECEDOR FROM COLETA C LEFT JOIN FORNECEDOR_COLETA FCC ON FCC.CD_COLETA "
         "= "
         "C.CD_COLETA LEFT JOIN FORNECEDOR F ON F.CD_FORNECEDOR = FCC.CD_FORNECEDOR WHERE "
         "C.CD_COLETA = " +
         db::quoted(key);
}

}  // namespace

std::string find_supplier(db::Connection& connection, std::string_view prefix,
                          std::string_view key) {
  const db::ResultSet rows = connection.query(supplier_statement(prefix, key));
  // Only the first row is read; "" when the query returns none.
  return rows.empty() ? std::string() : rows.text(0, "CD_FORNECEDOR");
}

}  // namespace services::files
