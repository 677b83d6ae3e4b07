#pragma once

// The statements of the order upload (SincronizarPedido). Device values enter
// quoted, an empty one as NULL; table and key column come from the kind's
// fixed map entry, never from the device.

#include <cstdint>
#include <string>
#include <string_view>

namespace db {
class Dialect;
}

namespace services::sales {

struct DocumentKind;

// The company (ESTOQUE.ID) of the operator's warehouse; column ID.
std::string company_statement(std::string_view vCd_Operador);

// An existing document's payment form and type.
std::string payment_update_statement(const DocumentKind& kind, std::string_view forma,
                                     std::string_view tipo, std::int64_t code);

// An existing quotation that becomes an order: the ERP's mobile-order status
// (parameter CD_STATUS_COTACAO_MOBILE) and its payment form and type.
std::string status_update_statement(std::string_view forma, std::string_view tipo,
                                    std::int64_t code);

// What the due dates are made from: payment form and type, carrier, freight,
// and the first due date (today plus the form's ENTRADA days) as
// "dd/mm/yyyy" in column DT_ENTRADA. No row when the document has no payment
// form the ERP knows.
std::string due_date_statement(const db::Dialect& dialect, const DocumentKind& kind,
                               std::int64_t code);

}  // namespace services::sales
