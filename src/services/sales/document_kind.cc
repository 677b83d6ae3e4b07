/*
 * Holds the fixed table of the four document kinds and looks entries up by exact code text. The
 * table is built once, on first use, and lasts for the whole program, so the pointers
 * find_document_kind returns stay valid.
 */
#include "services/sales/document_kind.h"

#include <array>

namespace services::sales {

namespace {

const std::array<DocumentKind, 4>& kinds() {
  static const std::array<DocumentKind, 4> kKinds = {{
      {"C",
       "Cotação",
       "COTACAO",
       "CD_COTACAO",
       "COTACAO",
       {"COTACAO-P", "COTACAO-S"},
       "Atualizando forma e tipo de pagamento da cotação: "},
      {"V",
       "Venda Balcão",
       "VENDAS_BALCAO",
       "NR_VENDA",
       "VENDA_BALCAO",
       {"VENDAS BALCAO"},
       "Atualizando forma e tipo de pagamento da venda: "},
      {"S",
       "Ctrl. Serviço",
       "COTACAO_NEW",
       "CD_COTACAO",
       "COTACAO_NEW",
       {"COTACAO_NEW-P", "COTACAO_NEW-S"},
       "Atualizando forma e tipo de pagamento do ctrl. Serviço: "},
      {"O",
       "Orçamento",
       "ORCAMENTO",
       "CD_ORCAMENTO",
       "ORCAMENTO",
       {"ORCAMENTO-P", "ORCAMENTO-S"},
       "Atualizando forma e tipo de pagamento do orçamento: "},
  }};
  return kKinds;
}

}  // namespace

const DocumentKind* find_document_kind(std::string_view code) {
  for (const DocumentKind& kind : kinds()) {
    // The comparison is exact: "c" or " C" match no kind.
    if (kind.code == code) return &kind;
  }
  return nullptr;
}

std::string_view document_name(std::string_view code) {
  const DocumentKind* kind = find_document_kind(code);
  // An unknown or empty code falls back to the budget's name; for example, "X" gives "Orçamento".
  return kind != nullptr ? kind->name : "Orçamento";
}

}  // namespace services::sales
