#include "services/sales/atualiza_valores_tabelas.h"

#include "db/connection.h"
#include "db/sql_values.h"
#include "services/common/erp_sql.h"
#include "services/common/error_kinds.h"
#include "services/common/exact_decimal.h"

namespace services::sales {

namespace {

// Where the totals of one kind come from.
struct TotalsSource {
  std::string_view kind;
  std::string_view header;          // header table
  std::string_view key;             // its key column, also in the item tables
  std::string_view pieces;          // pieces table
  std::string_view quantity;        // the pieces' quantity column
  std::string_view component_kind;  // TIPO_VENDA of the pieces' components
  bool pieces_rejection_filter;     // only pieces with ITEM_REJEITADO = 'N'
  std::string_view services;        // services table, empty for none
  bool services_rejection_filter;
  // Only quotations carry TIPO_COLETA_REC (the freight sign rule); the other
  // headers need not have the column at all.
  bool freight_sign_rule;
  // The column that tells apart the header rows of one document, empty when
  // the key alone names the row: a budget has one header row per sequence,
  // and the recalculation writes only the row it read.
  std::string_view sequence;
};

// Budgets look their components up as 'ORC', the code under which the ERP
// files budget components (the order history reads them so too); quotations
// as 'COT', counter sales as 'VB'.
constexpr TotalsSource kSources[] = {
    {"C", "COTACAO", "CD_COTACAO", "PECAS_COTACAO", "QUANTIDADE", "COT", true, "SERVICOS_COTACAO",
     true, true, ""},
    {"V", "VENDAS_BALCAO", "NR_VENDA", "ITENS_VENDA_BALCAO", "QTD_PRODUTO", "VB", false, "", false,
     false, ""},
    {"O", "ORCAMENTO", "CD_ORCAMENTO", "PECAS_ORCAMENTO", "QUANTIDADE", "ORC", true,
     "SERVICOS_ORCAMENTO", false, false, "CD_SEQUENCIA"},
};

const TotalsSource* find_source(std::string_view kind) {
  for (const TotalsSource& source : kSources) {
    if (source.kind == kind) return &source;
  }
  return nullptr;
}

std::string text(std::string_view view) { return std::string(view); }

// The pieces' value with surcharge less discount: for quotations and budgets
// rounded per piece before and after adding the surcharge; for counter sales
// the list price, each piece's net value rounded on its own.
std::string pieces_with_surcharge(const TotalsSource& source) {
  const std::string quantity = "PC." + text(source.quantity);
  if (source.kind == "V") {
    return round_abnt(round_abnt("NVL(PC.VL_UNITARIO, 0) * " + quantity) + " - " +
                      round_abnt("NVL(PC.VL_DESCONTO, 0)") + " + NVL(PC.VL_ACRESCIMO, 0)");
  }
  return round_abnt(piece_price() + " * " + quantity + " + NVL(PC.VL_ACRESCIMO, 0)") + " - " +
         round_abnt("NVL(PC.VL_DESCONTO, 0)");
}

// One row per piece with the values the totals add up.
std::string piece_rows(const TotalsSource& source) {
  const std::string kind = text(source.component_kind);
  return "SELECT " + round_abnt(piece_price() + " * PC." + text(source.quantity)) + " BRUTO, " +
         pieces_with_surcharge(source) + " ACRES, PC.VL_DESCONTO, PC.VL_ACRESCIMO, " +
         piece_tax("VL_ICMS_SUB", kind) + " VL_ICMS_SUB, " + piece_tax("VL_ICMS_SUB_POBR", kind) +
         " VL_ICMS_SUB_POBR, " + piece_tax("VL_ICMS_SUB_RET_POBR", kind) +
         " VL_ICMS_SUB_RET_POBR, " + piece_tax("VL_IPI", kind) + " VL_IPI, " +
         free_zone_tax("VL_ICMS", "AO_ICMS_ZF", kind) + " VL_ICMS_ZF, " +
         free_zone_tax("VL_PIS", "AO_PIS_ZF", kind) + " VL_PIS_ZF, " +
         free_zone_tax("VL_COFINS", "AO_COFINS_ZF", kind) + " VL_COFINS_ZF" + " FROM " +
         text(source.pieces) + " PC, PRODUTO PT WHERE PT.CD_PRODUTO = PC.CD_PRODUTO AND PC." +
         text(source.key) + " = ?" +
         (source.pieces_rejection_filter ? " AND PC.ITEM_REJEITADO = 'N'" : "");
}

ExactDecimal amount(const db::ResultSet& rows, std::string_view column) {
  if (rows.empty()) return {};
  const std::string& value = rows.text(0, column);
  return value.empty() ? ExactDecimal() : ExactDecimal::parse(value);
}

struct HeaderValues {
  ExactDecimal freight;
  ExactDecimal discount;
  std::string collection_type;  // quotations only
  std::string sequence;         // the row read, for a header with sequences
};

HeaderValues read_header(db::Connection& connection, const TotalsSource& source,
                         std::int64_t code) {
  const db::ResultSet rows = connection.query(header_totals_statement(source.kind, code));
  if (rows.empty()) {
    throw Refused("Documento não encontrado: " + text(source.header) + " " + std::to_string(code));
  }
  return {amount(rows, "VL_FRETE"), amount(rows, "DESCONTO"),
          source.freight_sign_rule ? rows.text(0, "TIPO_COLETA_REC") : std::string(),
          source.sequence.empty() ? std::string() : rows.text(0, source.sequence)};
}

// VerificaValorFrete: a quotation collected by the customer ("C") has its
// freight deducted, any other adds it, whatever sign it was stored with.
ExactDecimal signed_freight(const HeaderValues& header) {
  return header.collection_type == "C" ? -header.freight.abs() : header.freight.abs();
}

struct Totals {
  std::string sequence;  // the header row to write, as read
  ExactDecimal net;
  ExactDecimal pieces;
  ExactDecimal discount;
  ExactDecimal product_surcharge;
  ExactDecimal service_surcharge;
  ExactDecimal services;
};

Totals compute(db::Connection& connection, const TotalsSource& source, std::int64_t code) {
  const HeaderValues header = read_header(connection, source, code);
  const db::ResultSet products =
      connection.query(product_totals_statement(source.kind), {std::to_string(code)});
  db::ResultSet services;
  if (!source.services.empty()) {
    services = connection.query(service_totals_statement(source.kind), {std::to_string(code)});
  }
  Totals totals;
  totals.sequence = header.sequence;
  totals.services = amount(services, "SERVICOS");
  totals.service_surcharge = amount(services, "VL_ACRESCIMO");
  const ExactDecimal freight = source.freight_sign_rule ? signed_freight(header) : header.freight;
  totals.net = (amount(products, "PECAS_ACRES") + totals.services + freight +
                totals.service_surcharge + amount(products, "VL_ICMS_SUB") +
                amount(products, "VL_ICMS_SUB_POBR") + amount(products, "VL_ICMS_SUB_RET_POBR") +
                amount(products, "VL_IPI") - amount(products, "VL_ICMS_ZF") -
                amount(products, "VL_PIS_ZF") - amount(products, "VL_COFINS_ZF"))
                   .rounded(2);
  totals.pieces = amount(products, "PECAS_BRUTO");
  totals.discount = header.discount + amount(products, "DESCONTO");
  totals.product_surcharge = amount(products, "VL_ACRESCIMO");
  return totals;
}

void write_totals(db::Connection& connection, const TotalsSource& source, std::int64_t code,
                  const Totals& totals) {
  std::string where = " WHERE " + text(source.key) + " = ?";
  db::Params row = {std::to_string(code)};
  if (!source.sequence.empty()) {
    where += " AND " + text(source.sequence) + " = ?";
    row.emplace_back(totals.sequence);
  }
  db::Params values;
  std::string columns;
  if (source.kind == "V") {
    columns =
        "VL_TOTAL_LIQUIDO = ?, VL_TOTAL_PECAS = ?, VL_TOTAL_DESCONTO = ?, VL_TOTAL_ACRESCIMO = ?";
    values = {totals.net.plain_text(), totals.pieces.plain_text(), totals.discount.plain_text(),
              totals.product_surcharge.plain_text()};
  } else {
    columns =
        "VL_TOTAL_LIQUIDO = ?, VL_TOTAL_PECAS = ?, VL_TOTAL_DESCONTO = ?,"
        " VL_TOTAL_PRODUTO_ACRESCIMO = ?, VL_TOTAL_SERVICO_ACRESCIMO = ?, VL_TOTAL_SERVICOS = ?";
    values = {totals.net.plain_text(),
              totals.pieces.plain_text(),
              totals.discount.plain_text(),
              totals.product_surcharge.plain_text(),
              totals.service_surcharge.plain_text(),
              totals.services.plain_text()};
  }
  values.insert(values.end(), row.begin(), row.end());
  connection.execute("UPDATE " + text(source.header) + " SET " + columns + where, values);
}

}  // namespace

std::string header_totals_statement(std::string_view kind, std::int64_t code) {
  const TotalsSource* source = find_source(kind);
  if (source == nullptr) return {};
  std::string columns = "VL_FRETE, DESCONTO";
  if (source->freight_sign_rule) columns += ", TIPO_COLETA_REC";
  if (!source->sequence.empty()) columns += ", " + text(source->sequence);
  return "SELECT " + columns + " FROM " + text(source->header) + " WHERE " + text(source->key) +
         " = " + db::quoted(std::to_string(code));
}

std::string product_totals_statement(std::string_view kind) {
  const TotalsSource* source = find_source(kind);
  if (source == nullptr) return {};
  const std::string with_surcharge = kind == "V" ? "SUM(P.ACRES)" : round_abnt("SUM(P.ACRES)");
  return "SELECT " + with_surcharge + " PECAS_ACRES, " + round_abnt("SUM(P.BRUTO)") +
         " PECAS_BRUTO, " + round_abnt("SUM(P.VL_DESCONTO)") + " DESCONTO, " +
         round_abnt("SUM(P.VL_ACRESCIMO)") + " VL_ACRESCIMO, " + round_abnt("SUM(P.VL_ICMS_SUB)") +
         " VL_ICMS_SUB, " + round_abnt("SUM(P.VL_ICMS_SUB_POBR)") + " VL_ICMS_SUB_POBR, " +
         round_abnt("SUM(P.VL_ICMS_SUB_RET_POBR)") + " VL_ICMS_SUB_RET_POBR, " +
         round_abnt("SUM(P.VL_IPI)") + " VL_IPI, " + round_abnt("SUM(P.VL_ICMS_ZF)") +
         " VL_ICMS_ZF, " + round_abnt("SUM(P.VL_PIS_ZF)") + " VL_PIS_ZF, " +
         round_abnt("SUM(P.VL_COFINS_ZF)") + " VL_COFINS_ZF" + " FROM (" + piece_rows(*source) +
         ") P";
}

std::string service_totals_statement(std::string_view kind) {
  const TotalsSource* source = find_source(kind);
  if (source == nullptr || source->services.empty()) return {};
  return "SELECT SUM(SC.VL_TOTAL - SC.VL_DESCONTO) SERVICOS, SUM(ROUND(NVL(SC.VL_ACRESCIMO,0),2)) "
         "VL_ACRESCIMO"
         " FROM " +
         text(source->services) + " SC WHERE SC." + text(source->key) + " = ?" +
         (source->services_rejection_filter ? " AND SC.ITEM_REJEITADO = 'N'" : "");
}

void AtualizaValoresTabelas(db::Connection& connection, std::string_view kind, std::int64_t code) {
  const TotalsSource* source = find_source(kind);
  if (source == nullptr) return;
  write_totals(connection, *source, code, compute(connection, *source, code));
}

}  // namespace services::sales
