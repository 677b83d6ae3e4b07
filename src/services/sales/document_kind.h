#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace services::sales {

// The document kinds a device sends (TPedido.FTipo_Pedido) and where each
// lives in the ERP. Table and column names come only from this fixed map:
// device text selects an entry, it never becomes part of a statement.
struct DocumentKind {
  std::string_view code;        // "C"
  std::string_view name;        // "Cotação": the name in log lines and observations
  std::string_view table;       // "COTACAO"
  std::string_view key_column;  // "CD_COTACAO"
  std::string_view grid_table;  // "COTACAO": the surcharge grid's table text
  std::vector<std::string_view>
      tax_tags;                  // "COTACAO-P", "COTACAO-S": one tax calculation each, in order
  std::string_view payment_log;  // "Atualizando forma e tipo de pagamento da cotação: "
};

// The kind whose code is exactly `code` ("C", "V", "S", "O"); nullptr for any
// other text.
const DocumentKind* find_document_kind(std::string_view code);

// The name a kind has in texts: the kind's name, "Orçamento" for a code that
// names no kind.
std::string_view document_name(std::string_view code);

}  // namespace services::sales
