#pragma once

#include <string>
#include <string_view>

namespace db {
class Connection;
}

namespace services::files {

// The supplier a supplier-kind picture is filed under, found by its prefix:
//   "ENTRADA"  the supplier of the stock entry NR_ENTRADA = key
//   "COPAGAR"  the supplier of the payable bill NR_CONTA = key
//   "FORNECE", "LGPDFOR"  the supplier whose code is the key
//   "SERVTER"  key = service ";" supplier: that supplier when it provides that
//              outsourced service (no ";": empty service, the key as supplier)
//   any other  the supplier of the collection CD_COLETA = key
// The key always enters quoted. Returns CD_FORNECEDOR of the first row as
// text, "" when there is none. Throws db::DatabaseError.
std::string find_supplier(db::Connection& connection, std::string_view prefix,
                          std::string_view key);

}  // namespace services::files
