/*
 * Builds the statements that show a restaurant table's or pad's open consumption, its total, and
 * the cover charge parameter. launched_items produces the inner row set X that both consumption
 * statements wrap, and the restaurant control parameter decides whether X is found by location or
 * by open pad. Courtesy items enter X priced at 0.
 */
#include "services/namedqueries/restaurant_keys.h"

#include "db/dialect.h"
#include "db/sql_values.h"

namespace services::namedqueries {
namespace {

// The unit price of a launched item that is not a courtesy: the product's
// price plus its positive complement values.
constexpr const char* kUnitPrice =
    "PCK_UTILITARIOS.F_ROUND_ABNT(NVL(P.VL_VENDA, 0) + NVL((SELECT SUM(PC.VALOR)"
    " FROM PRODUTO_COMPLEMENTO PC WHERE PC.CD_PRODUTO = P.CD_PRODUTO AND PC.VALOR > 0), 0), 2, "
    "'S')";

// The items launched on the table or pad, one row each (the inner row set X),
// chosen by the restaurant's control parameter.
std::string launched_items(const NamedQueryRequest& request, const StatementContext& context) {
  // Items of launches without a closing date are joined. The inner joins to product and operator
  // then drop launches that have no such items. A courtesy item gets 0 as both unit price and
  // total.
  std::string sql =
      std::string(
          "(SELECT P.NO_PRODUTO,"
          " DECODE(I.AO_CORTESIA, 'S', 0, ") +
      kUnitPrice +
      ") VL_UNITARIO,"
      " I.QUANTIDADE,"
      " DECODE(I.AO_CORTESIA, 'S', 0, I.QUANTIDADE * " +
      kUnitPrice +
      ") VL_TOTAL,"
      " DECODE(I.AO_CORTESIA, 'S', 'Sim', 'Não') AO_CORTESIA,"
      " I.DT_LANCAMENTO"
      " FROM LANCAMENTO_REST L"
      " LEFT JOIN ITENS_LANCAMENTO_REST I ON (L.CD_LANCAMENTO_REST = I.CD_LANCAMENTO_REST AND"
      " L.DT_FECHAMENTO IS NULL)"
      " JOIN PRODUTO P ON (P.CD_PRODUTO = I.CD_PRODUTO)"
      " JOIN OPERADOR O ON (O.CD_OPERADOR = I.CD_OPERADOR)"
      " LEFT JOIN UNIDADES U ON (P.UNIDADE_ESTOQUE = U.CD_UNIDADE)";
  // Control type "M" finds the launches by location code; any other value goes through a pad that
  // is still open, found by its number.
  if (context.parametro("AO_TIPO_CONTROLE_RESTAURANTE") == "M") {
    sql += " WHERE L.CD_LOCAL_REST = " + db::quoted(request.vOutrasInformacoes);
  } else {
    sql += " JOIN COMANDA D ON (D.CD_COMANDA = L.CD_COMANDA AND D.DT_ENCERRAMENTO IS NULL)";
    sql += " WHERE D.NR_COMANDA = " + db::quoted(request.vOutrasInformacoes);
  }
  // Keeps only items without an excluding operator, then closes the parenthesis and names the set
  // X, so callers append after it.
  return sql + " AND CD_OPERADOR_EXCLUSAO IS NULL) X ";
}

}  // namespace

std::string consumo_comanda_statement(const NamedQueryRequest& request,
                                      const StatementContext& context) {
  const db::Dialect& dialect = context.dialect;
  // Courtesy items show only their quantity; the others show price times quantity equals total.
  // Rows come newest first.
  return "SELECT INITCAP(X.NO_PRODUTO) PRODUTO,"
         " CASE WHEN X.AO_CORTESIA = 'Não' THEN 'R$ ' || " +
         dialect.money_text("X.VL_UNITARIO") + " || ' x ' ||" +
         dialect.number_text("X.QUANTIDADE") + " || ' = R$ ' ||" +
         dialect.money_text("X.VL_TOTAL") + " ELSE 'Qtde: ' || " +
         dialect.number_text("X.QUANTIDADE") +
         " || ' - Cortesia' END TOTAL,"
         " X.DT_LANCAMENTO"
         " FROM " +
         launched_items(request, context) + " ORDER BY X.DT_LANCAMENTO DESC";
}

std::string consumo_comanda_total_statement(const NamedQueryRequest& request,
                                            const StatementContext& context) {
  // Courtesies add 0 to the sum.
  return "SELECT 'Total: R$ '||" + context.dialect.money_text("SUM(X.VL_TOTAL)") + " TOTAL" +
         " FROM " + launched_items(request, context);
}

std::string parametro_vl_couvert_statement(const NamedQueryRequest&,
                                           const StatementContext& context) {
  // Reads the VL_COUVERT row of PARAMETRO and formats it as money after "R$".
  return "SELECT 'R$'||" + context.dialect.money_text("VALOR") +
         " VALOR FROM PARAMETRO WHERE CHAVE = 'VL_COUVERT'";
}

}  // namespace services::namedqueries
