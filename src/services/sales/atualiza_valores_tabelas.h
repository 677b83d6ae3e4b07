#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace db {
class Connection;
}

namespace services::sales {

// The statements of the recalculation, for one kind ("C", "V", "O"); each
// binds the document code once. Empty for a kind that has no such statement.
std::string header_totals_statement(std::string_view kind, std::int64_t code);
std::string product_totals_statement(std::string_view kind);
std::string service_totals_statement(std::string_view kind);

// AtualizaValoresTabelas: recomputes the totals in the header of document
// `code` of kind `kind` from its pieces and services, and writes them into the
// header row on `connection` (inside the order upload's transaction). A
// budget has one header row per sequence: the first row the header query
// returns is the one written (its CD_SEQUENCIA in the update), the others keep
// their totals.
//   quotation "C" and budget "O": VL_TOTAL_LIQUIDO, VL_TOTAL_PECAS,
//     VL_TOTAL_DESCONTO, VL_TOTAL_PRODUTO_ACRESCIMO, VL_TOTAL_SERVICO_ACRESCIMO,
//     VL_TOTAL_SERVICOS;
//   counter sale "V": VL_TOTAL_LIQUIDO, VL_TOTAL_PECAS, VL_TOTAL_DESCONTO,
//     VL_TOTAL_ACRESCIMO;
//   any other kind ("S" included): nothing.
// The sums are exact decimals; the net total is rounded by the ERP's ABNT
// rounding. A quotation's freight counts negative when its TIPO_COLETA_REC is
// "C" and positive otherwise; the other kinds take the freight as stored and
// their headers are not asked for TIPO_COLETA_REC.
// Catches nothing: a database error, or a header row that does not exist
// (db::DatabaseError "Documento não encontrado: ..."), propagates, and the
// upload rolls back.
void AtualizaValoresTabelas(db::Connection& connection, std::string_view kind, std::int64_t code);

}  // namespace services::sales
