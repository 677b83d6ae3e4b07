/*
 * Builds the barcode list's statement and row filler and registers them, with their log texts, as
 * the PlainList descriptor GetListaCodigo_Barra. The statement unites each product's own barcode,
 * counted as one unit, with its packaging barcodes, counted as the packaging's QUANTIDADE. Both
 * halves are limited to items of open, not cancelled goods-in entries.
 */
#include "services/catalog/catalog_methods.h"

namespace services::catalog {

namespace {

// Both SELECTs of the UNION have their own WHERE, so the same joins are appended to each. The text
// starts with a blank so it can follow "WHERE" directly.
constexpr const char* kOpenEntryItems =
    " I.NR_ENTRADA     = E.NR_ENTRADA"
    " AND E.AOENCERRAMENTO = 'N'"
    " AND E.AO_CANCELADO   = 'N'"
    " AND I.QTD_ESPELHO    = -1"
    " AND I.CD_PRODUTO     = P.CD_PRODUTO";

std::string GetListaCodigo_Barra_statement(const ListArguments& /*arguments*/) {
  // UNION, not UNION ALL, drops duplicate rows, so a code on several open entries is listed once.
  return std::string(
             " SELECT P.CD_PRODUTO, P.CODIGO_BARRA, 1 QUANTIDADE"
             " FROM ITENS_ENTRADA_ESTOQUE I, ENTRADA_ESTOQUE E, PRODUTO P WHERE") +
         kOpenEntryItems + " AND P.CODIGO_BARRA IS NOT NULL" +
         " UNION"
         " SELECT P.CD_PRODUTO, P.CODIGO_BARRA, P.QUANTIDADE"
         " FROM ITENS_ENTRADA_ESTOQUE I, ENTRADA_ESTOQUE E, EMBALAGEM_PRODUTO P WHERE" +
         kOpenEntryItems;
}

void fill_codigo_barra(const RowView& row, transfer::TCodigo_Barra& codigo) {
  codigo.FCd_Produto = row.text("CD_PRODUTO");
  codigo.FCodigo_Barra = row.text("CODIGO_BARRA");
  // This is "1" for a product's own barcode and the packaging's quantity otherwise.
  codigo.FQuantidade = row.text("QUANTIDADE");
}

}  // namespace

const PlainList<transfer::TListaCodigo_Barra> GetListaCodigo_Barra{
    .subject = "Codigo_Barra",
    .statement = GetListaCodigo_Barra_statement,
    .key_column = "CD_PRODUTO",
    .log = {"código de barra", obtaining("código de barra", "CODIGO_BARRA"), "Código de barra"},
    .fill = fill_codigo_barra,
};

}  // namespace services::catalog
