/*
 * Builds and runs the parameter download for one area. GetListaParametro_statement picks one of
 * two fixed key lists by exact module name and hands it to union_of, which joins one
 * parametro_branch SELECT per key with UNION. Any other name yields a single row of two nulls.
 * GetListaParametro takes the dialect from the call's own connection, so the money text of
 * VL_COUVERT follows that session's database. It passes the statement to services::fetch_list,
 * whose row callback copies CHAVE and VALOR into each TParametro.
 */
#include "services/masterdata/masterdata_methods.h"

#include <array>
#include <span>
#include <string_view>

#include "db/connection.h"
#include "db/dialect.h"
#include "db/sql_values.h"
#include "services/common/list_download.h"

namespace services::masterdata {
namespace {

// Keys of the LOGISTICA area, in the order their branches appear in the union.
constexpr std::array<std::string_view, 2> kLogistica = {"UTILIZA_VOLUME_LOGISTICA",
                                                        "PERMITE_LOGISTICA_PARCIAL"};
constexpr std::array<std::string_view, 8> kRestaurante = {"AO_TIPO_CONTROLE_RESTAURANTE",
                                                          "COD_CLIENTE_CONSUMIDOR",
                                                          "NOME_CAMPO_DINAMICO_1_VENDAS",
                                                          "NOME_CAMPO_DINAMICO_2_VENDAS",
                                                          "AO_OBRIGA_VINCULO_COMANDA_CLIENTE",
                                                          "NO_COUVERT",
                                                          "VL_COUVERT",
                                                          "PERCENTUAL_TX_SERVICO"};

// The couvert value travels as a money text in the database session's format.
std::string valor_expression(const db::Dialect& dialect, std::string_view chave) {
  // Only VL_COUVERT is summed and formatted. The SUM makes that subquery return one value even
  // when several rows share the key. Every other key returns VALOR as stored.
  return chave == "VL_COUVERT" ? "'R$'||" + dialect.money_text("SUM(VALOR)") : "VALOR";
}

std::string parametro_branch(const db::Dialect& dialect, std::string_view chave) {
  // The key enters the SQL through db::quoted and is used twice: once in the CHAVE subquery and
  // once in the VALOR subquery.
  const std::string literal = db::quoted(chave);
  // Each column is a scalar subquery selected FROM DUAL, so the branch always yields one row. For
  // a missing key both columns are null.
  return " SELECT (SELECT CHAVE FROM PARAMETRO WHERE CHAVE = " + literal + ") CHAVE, " +
         "(SELECT " + valor_expression(dialect, chave) +
         " FROM PARAMETRO WHERE CHAVE = " + literal + ") VALOR FROM DUAL ";
}

std::string union_of(const db::Dialect& dialect, std::span<const std::string_view> chaves) {
  std::string statement;
  for (std::string_view chave : chaves) {
    // UNION, not UNION ALL, drops duplicate rows. For example, two missing keys each give a (null,
    // null) row, and those collapse into one.
    if (!statement.empty()) statement += " UNION ";
    statement += parametro_branch(dialect, chave);
  }
  return statement;
}

}  // namespace

std::string GetListaParametro_statement(const db::Dialect& dialect, const std::string& vModulo) {
  if (vModulo == "LOGISTICA") return union_of(dialect, kLogistica);
  if (vModulo == "RESTAURANTE") return union_of(dialect, kRestaurante);
  return "SELECT NULL CHAVE, NULL VALOR FROM DUAL";
}

std::unique_ptr<transfer::TListaParametro> GetListaParametro(remote::CallContext& context,
                                                             const std::string& vModulo) {
  const services::ListLog words{"", services::obtaining("parâmetro", "CHAVE"), "Parâmetro"};
  return services::fetch_list<transfer::TListaParametro>(
      context, GetListaParametro_statement(context.connection().dialect(), vModulo), words,
      [](const services::RowView& row, transfer::TParametro& parametro) {
        parametro.FChave = row.text("CHAVE");
        parametro.FValor = row.text("VALOR");
      });
}

}  // namespace services::masterdata
