/*
 * Builds the two order-history statements. Each of five row sources is assembled from columns(),
 * order_tables() and own_conditions(), which must agree on the aliases IA, L, T and S. A source is
 * then narrowed in one of two ways: to the operator's customer portfolio (portfolio_source), or to
 * the operator's own orders within a competence period (operator_source). The customer key keeps
 * at most five rows per customer for each of sales, budgets and quotations; the operator key
 * unions all five sources. display_head finally turns the union's columns into four display lines
 * plus the raw key columns.
 */
#include "services/namedqueries/order_history_keys.h"

#include "db/dialect.h"
#include "db/sql_values.h"

namespace services::namedqueries {
namespace {

// The five row sources of an order history: a counter sale without (V1) and
// with each of its invoiced deliveries (V2), a budget likewise (O1, O2), an
// open quotation (C1). Each yields the fourteen columns TIPO, CODIGO,
// SEQUENCIA, DATA, CD_CLIENTE, VALOR, VL_DEVOLUCAO, STATUS, VL_PRODUTO,
// VL_CONFERIDO, HISTORICO, NR_NOTA, NO_TRANSPORTADORA, DATA_NF; the order
// table is IA, the delivery L, the carrier T, the budget status S.
enum class Source { kV1, kV2, kO1, kO2, kC1 };

// Groups the sources by order table. Sales and budgets carry returned and conferred values and a
// closing-date filter; quotations use constants for the values and skip the closing-date filter in
// portfolio_source.
enum class Kind { kSale, kBudget, kQuotation };

// The quotation case leaves the switch and reaches the final return. Every path returns a value
// without a default label.
Kind kind_of(Source source) {
  switch (source) {
    case Source::kV1:
    case Source::kV2: return Kind::kSale;
    case Source::kO1:
    case Source::kO2: return Kind::kBudget;
    case Source::kC1: break;
  }
  return Kind::kQuotation;
}

// V2 and O2 take the invoice number and invoice date from the delivery L instead of the order, and
// order_tables joins the carrier through L.
bool through_delivery(Source source) { return source == Source::kV2 || source == Source::kO2; }

// Product value net of discount, with NVL turning a missing total into 0. For example, 100 in
// parts and no discount gives 100.
constexpr const char* kProductValue = "(NVL(IA.VL_TOTAL_PECAS,0) - NVL(IA.VL_TOTAL_DESCONTO,0))";
constexpr const char* kCarrierName = "NVL(T.ABREVIADO_MOBILE, SUBSTR(T.NO_TRANSPORTADORA, 1, 10))";

// Sums the returns matching `condition`, each counting its returned total plus IPI and ICMS
// substitution. With no matching return the result is 0.
std::string returned_value(const std::string& condition) {
  return "NVL((SELECT SUM(NVL(D.VL_TOTAL_DEV,0) + NVL(D.VL_IPI,0) + NVL(D.VL_ICMS_SUB,0))"
         " FROM DEVOLUCAO D WHERE " +
         condition + "), 0)";
}

// Sums the item totals of the logistics rows matching `condition`, or 0 when there are none.
std::string conferred_value(const std::string& condition) {
  return "NVL((SELECT SUM(IL.VL_TOTAL) FROM ITENS_LOGISTICA IL, LOGISTICA LG"
         " WHERE IL.CD_LOGISTICA = LG.CD_LOGISTICA AND " +
         condition + "), 0)";
}

// The observation of the order's newest history row, 'Sem histórico' without one.
std::string last_observation(const std::string& table, const std::string& order_column,
                             const std::string& order) {
  // The history table's key column is CD_ followed by the table name, for example
  // CD_HISTORICO_OBS_COTACAO. The newest row is the one with the greatest key for the order.
  const std::string key = "CD_" + table;
  return "NVL((SELECT H.OBS FROM " + table + " H WHERE H." + key + " = (SELECT MAX(H2." + key +
         ") FROM " + table + " H2 WHERE H2." + order_column + " = " + order +
         ")), 'Sem histórico')";
}

std::string columns(Source source) {
  const bool delivery = through_delivery(source);
  // Every branch puts VL_PRODUTO in the same place, so all sources return their fourteen columns
  // in one order. UNION matches columns by position, which is why this order must hold.
  const std::string tail = std::string(kProductValue) + " VL_PRODUTO, ";
  switch (kind_of(source)) {
    case Kind::kSale:
      return "SELECT 'Venda balcão' TIPO, IA.NR_VENDA CODIGO, 0 SEQUENCIA, IA.DATA DATA, "
             "IA.CD_CLIENTE,"
             " NVL(IA.VL_TOTAL_LIQUIDO, 0) VALOR, " +
             returned_value("D.CHAVE_ORI = IA.NR_VENDA AND D.TIPO = 'V'") +
             " VL_DEVOLUCAO,"
             " 'Sem Status' STATUS, " +
             tail + conferred_value("LG.NR_VENDA = IA.NR_VENDA AND LG.TIPO_VENDA = 'V'") +
             " VL_CONFERIDO, " +
             last_observation("HISTORICO_OBS_VENDA_BALCAO", "NR_VENDA", "IA.NR_VENDA") +
             " HISTORICO, " + (delivery ? "NVL(L.NR_NOTA, 0)" : "NVL(IA.NR_NOTA, 0)") +
             " NR_NOTA, " + kCarrierName + " NO_TRANSPORTADORA, " +
             (delivery ? "PCK_FISCAL.F_RETORNA_DATA_NF(L.CD_LOGISTICA, 0, 'L')"
                       : "PCK_FISCAL.F_RETORNA_DATA_NF(IA.NR_VENDA, 0, 'V')") +
             " DATA_NF";
    case Kind::kBudget:
      return "SELECT 'Orçamento' TIPO, IA.CD_ORCAMENTO CODIGO, IA.CD_SEQUENCIA SEQUENCIA,"
             " IA.DT_ORCAMENTO DATA, IA.CD_CLIENTE, NVL(IA.VL_TOTAL_LIQUIDO, 0) VALOR, " +
             returned_value(
                 "D.CHAVE_ORI = IA.CD_ORCAMENTO AND D.SEQUENCIA_ORI = IA.CD_SEQUENCIA AND D.TIPO = "
                 "'O'") +
             " VL_DEVOLUCAO, NVL(INITCAP(S.DESCRICAO), 'Sem Status') STATUS, " + tail +
             conferred_value("LG.NR_VENDA = IA.CD_ORCAMENTO AND LG.TIPO_VENDA = 'O'") +
             " VL_CONFERIDO, " +
             last_observation("HISTORICO_OBS_ORCAMENTO", "CD_ORCAMENTO", "IA.CD_ORCAMENTO") +
             " HISTORICO, " + (delivery ? "NVL(L.NR_NOTA, 0)" : "NVL(IA.NR_NOTA, 0)") +
             " NR_NOTA, " + kCarrierName + " NO_TRANSPORTADORA, " +
             (delivery ? "PCK_FISCAL.F_RETORNA_DATA_NF(L.CD_LOGISTICA, 0, 'L')"
                       : "PCK_FISCAL.F_RETORNA_DATA_NF(IA.CD_ORCAMENTO, IA.CD_SEQUENCIA, 'O')") +
             " DATA_NF";
    case Kind::kQuotation: break;
  }
  // Quotations have no returns, conference or invoice date, so those columns are constants. The
  // product value still comes from kProductValue.
  return "SELECT 'Cotação' TIPO, IA.CD_COTACAO CODIGO, 0 SEQUENCIA, IA.DT_COTACAO DATA, "
         "IA.CD_CLIENTE,"
         " NVL(IA.VL_TOTAL_LIQUIDO, 0) VALOR, 0 VL_DEVOLUCAO, 'Sem Status' STATUS, " +
         tail + "0 VL_CONFERIDO, " +
         last_observation("HISTORICO_OBS_COTACAO", "CD_COTACAO", "IA.CD_COTACAO") +
         " HISTORICO,"
         " NVL(IA.NR_NOTA, 0) NR_NOTA, " +
         kCarrierName + " NO_TRANSPORTADORA, NULL DATA_NF";
}

// The order table with its delivery, carrier and status (outer joins as ANSI
// joins: the stand-in cannot run "(+)").
std::string order_tables(Source source) {
  // Deliveries are inner-joined and limited to invoiced ones. V2 and O2 therefore yield one row
  // per invoiced delivery, and an order without one drops out of them.
  switch (source) {
    case Source::kV1:
      return " FROM VENDAS_BALCAO IA"
             " LEFT JOIN TRANSPORTADORA T ON IA.CD_TRANSPORTADORA = T.CD_TRANSPORTADORA";
    case Source::kV2:
      return " FROM VENDAS_BALCAO IA"
             " INNER JOIN LOGISTICA L ON IA.NR_VENDA = L.NR_VENDA AND L.TIPO_VENDA = 'V'"
             " AND L.NR_NOTA IS NOT NULL"
             " LEFT JOIN TRANSPORTADORA T ON L.CD_TRANSPORTADORA = T.CD_TRANSPORTADORA";
    case Source::kO1:
      return " FROM ORCAMENTO IA"
             " LEFT JOIN TRANSPORTADORA T ON IA.CD_TRANSPORTADORA = T.CD_TRANSPORTADORA"
             " LEFT JOIN STATUS S ON IA.CD_STATUS = S.CD_STATUS";
    case Source::kO2:
      return " FROM ORCAMENTO IA"
             " INNER JOIN LOGISTICA L ON IA.CD_ORCAMENTO = L.NR_VENDA AND IA.CD_SEQUENCIA = "
             "L.CD_SEQ"
             " AND L.TIPO_VENDA = 'O' AND L.NR_NOTA IS NOT NULL"
             " LEFT JOIN TRANSPORTADORA T ON L.CD_TRANSPORTADORA = T.CD_TRANSPORTADORA"
             " LEFT JOIN STATUS S ON IA.CD_STATUS = S.CD_STATUS";
    case Source::kC1: break;
  }
  return " FROM COTACAO IA LEFT JOIN TRANSPORTADORA T ON IA.CD_TRANSPORTADORA = "
         "T.CD_TRANSPORTADORA";
}

// A null AO_CANCELADO counts as not cancelled.
constexpr const char* kNotCancelled = "NVL(IA.AO_CANCELADO,'N') = 'N'";

// The conditions every use of a source carries; `customer` (a condition or
// "") follows the cancellation condition.
std::string own_conditions(Source source, const std::string& customer) {
  switch (source) {
    case Source::kV1:
      // `customer` goes straight after the cancellation test, so it must be empty or begin with "
      // AND". V1 excludes sales that have an invoiced delivery, since V2 lists those. A sale
      // therefore appears either once in V1 or once per delivery in V2, and never in both.
      return std::string(" WHERE ") + kNotCancelled + customer +
             " AND NVL(IA.VL_DEVOLUCAO, 0) = 0"
             " AND IA.NR_VENDA NOT IN (SELECT LV.NR_VENDA FROM LOGISTICA LV WHERE LV.NR_VENDA = "
             "IA.NR_VENDA"
             " AND LV.TIPO_VENDA = 'V' AND LV.NR_NOTA IS NOT NULL)";
    case Source::kV2:
      return std::string(" WHERE ") + kNotCancelled + customer + " AND NVL(IA.VL_DEVOLUCAO, 0) = 0";
    case Source::kO1:
      // The same split for budgets: the code concatenated with the sequence must not match an
      // invoiced delivery's NR_VENDA || CD_SEQ. The correlated conditions narrow the subquery to
      // this budget.
      return std::string(" WHERE ") + kNotCancelled + customer +
             " AND IA.CD_ORCAMENTO < 100000000"
             " AND IA.CD_ORCAMENTO || IA.CD_SEQUENCIA NOT IN (SELECT LV.NR_VENDA || LV.CD_SEQ"
             " FROM LOGISTICA LV WHERE LV.TIPO_VENDA = 'O' AND LV.NR_VENDA = IA.CD_ORCAMENTO"
             " AND LV.CD_SEQ = IA.CD_SEQUENCIA AND LV.NR_NOTA IS NOT NULL)";
    case Source::kO2:
      return std::string(" WHERE ") + kNotCancelled + customer + " AND IA.CD_ORCAMENTO < 100000000";
    case Source::kC1: break;
  }
  // Quotations are limited to open ones not yet turned into a budget, and `customer` again comes
  // last.
  return std::string(
             " WHERE IA.AOENCERRAMENTO = 'N' AND IA.CD_COTACAO < 100000000"
             " AND NVL(IA.CD_ORCAMENTO, 0) = 0 AND ") +
         kNotCancelled + customer;
}

// TRUNC(SYSDATE - <days of history>): the first day of the history window.
std::string history_window_start(const StatementContext& context) {
  // The day count is read from the ERP parameter inside the SQL when it runs. The dialect supplies
  // the text of the date subtraction.
  return "TRUNC(" +
         context.dialect.day_arithmetic(
             "SYSDATE - F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_HISTORICO_PEDIDOS')") +
         ")";
}

// ---- HISTORICO_PEDIDO_CLIENTE ------------------------------------------

constexpr const char* kPortfolio =
    " INNER JOIN CLIENTE C ON IA.CD_CLIENTE = C.CD_CLIENTE"
    " INNER JOIN CLIENTE_CATEGORIA_OPERADOR CO ON CO.CD_CLIENTE = C.CD_CLIENTE"
    " INNER JOIN CATEGORIA_COTACAO_ORCAMENTO CC ON CC.CD_CATEGORIA = CO.CD_CATEGORIA"
    " INNER JOIN OPERADOR O ON CO.CD_OPERADOR = O.CD_OPERADOR";

std::string portfolio_source(Source source, const NamedQueryRequest& request,
                             const StatementContext& context, const std::string& extra_column) {
  // An empty vOutrasInformacoes, including "NULL" after the null rule, keeps every customer of the
  // portfolio. Otherwise one quoted customer code is added as a condition.
  const std::string customer =
      request.vOutrasInformacoes.empty()
          ? std::string()
          : " AND C.CD_CLIENTE = " + db::quoted(request.vOutrasInformacoes);
  // extra_column goes right after the fourteen columns and before FROM, so a window column can be
  // added to a single source.
  std::string sql = columns(source) + extra_column + order_tables(source) + kPortfolio +
                    own_conditions(source, customer) +
                    " AND O.CD_OPERADOR = " + db::quoted(request.vOperador) +
                    " AND CO.AO_MOBILE = 'S'";
  // Sales and budgets must be closed within the history window. Quotations are limited only by
  // their own conditions.
  if (kind_of(source) != Kind::kQuotation) {
    sql += " AND IA.DT_ENCERRAMENTO IS NOT NULL AND TRUNC(IA.DT_ENCERRAMENTO) >= " +
           history_window_start(context);
  }
  return sql;
}

// At most five rows per customer of two sources together, by code, greatest first.
std::string five_per_customer(const std::string& first, const std::string& second,
                              const std::string& alias) {
  // ROW_NUMBER numbers rows per customer across both sources together, greatest CODIGO first. A
  // customer with seven sales keeps the five highest codes, whichever source they came from. UNION
  // removes duplicate rows before the numbering.
  return "SELECT * FROM (SELECT A.*, ROW_NUMBER() OVER(PARTITION BY A.CD_CLIENTE ORDER BY A.CODIGO "
         "DESC)"
         " LINHA FROM (" +
         first + " UNION " + second + ") A) " + alias + " WHERE " + alias +
         ".LINHA BETWEEN 1 AND 5";
}

// ---- HISTORICO_PEDIDO_OPERADOR -----------------------------------------

std::string period_bound(const std::string& column, const std::string& date) {
  // Returns the start or end of the competence period that contains `date`, with the date text
  // read as DD/MM/RRRR.
  return "(SELECT " + column + " FROM PERIODO_COMPETENCIA WHERE TO_DATE(" + date +
         ", 'DD/MM/RRRR') BETWEEN DT_INICIAL AND DT_FINAL)";
}

std::string operator_source(Source source, const NamedQueryRequest& request,
                            const StatementContext& context, bool closed) {
  // vOutrasInformacoes is the reference date of the period and vOperador the operator. Both enter
  // the SQL quoted.
  const std::string date = db::quoted(request.vOutrasInformacoes);
  const std::string start = period_bound("DT_INICIAL", date);
  const std::string end = period_bound("DT_FINAL", date);
  const Kind kind = kind_of(source);
  // Sales belong to IA.CD_OPERADOR, while budgets and quotations belong to
  // IA.CD_OPERADOR_REALIZACAO.
  std::string sql =
      columns(source) + order_tables(source) +
      " INNER JOIN CLIENTE C ON IA.CD_CLIENTE = C.CD_CLIENTE" + own_conditions(source, "") +
      (kind == Kind::kSale ? " AND IA.CD_OPERADOR = " : " AND IA.CD_OPERADOR_REALIZACAO = ") +
      db::quoted(request.vOperador);
  // Quotations are selected by quotation date within the period, whatever `closed` says.
  if (kind == Kind::kQuotation) {
    return sql + " AND TRUNC(IA.DT_COTACAO) >= " + start + " AND TRUNC(IA.DT_COTACAO) <= " + end;
  }
  // A closed order needs a closing date that lies both after the history window start and within
  // the period.
  if (closed) {
    return sql + " AND TRUNC(IA.DT_ENCERRAMENTO) >= " + history_window_start(context) +
           " AND IA.DT_ENCERRAMENTO IS NOT NULL"
           " AND TRUNC(IA.DT_ENCERRAMENTO) >= " +
           start + " AND TRUNC(IA.DT_ENCERRAMENTO) <= " + end;
  }
  // An open order is dated by sale date or registration date. It must fall between the window
  // start and the period's end and have no closing date.
  const std::string order_date = kind == Kind::kSale ? "TRUNC(IA.DATA)" : "TRUNC(IA.DT_CADASTRO)";
  return sql + " AND " + order_date + " >= " + history_window_start(context) +
         " AND IA.DT_ENCERRAMENTO IS NULL AND " + order_date + " <= " + end;
}

// ---- The display head both keys put before the data columns -------------

std::string display_head(const std::string& a, const StatementContext& context, bool money_mask) {
  const db::Dialect& dialect = context.dialect;
  // Plain amounts are Oracle's TO_CHAR(number) text ("126", "52").
  auto amount = [&](const std::string& number) {
    // The operator key passes true and the customer key false, so only the operator history shows
    // money-formatted amounts.
    return money_mask ? dialect.money_text(number) : dialect.number_text(number);
  };
  // DESC_LINHA1 shows the open balance, product value minus conferred value. For example, 126 and
  // 52 give "Saldo: R$ 74" in plain form. DESC_LINHA3 compares NR_NOTA with '0', the NVL default,
  // to decide whether the invoice part is shown.
  return "SELECT " + a + ".TIPO || ' - ' || " + a + ".CODIGO || ' - Saldo: R$ ' || " +
         amount(a + ".VL_PRODUTO - " + a + ".VL_CONFERIDO") + " DESC_LINHA1, " +
         dialect.date_in_text(a + ".DATA") + " || ' - Total: R$ ' || " + amount(a + ".VALOR") +
         " || ' - Dev: R$ ' || " + amount("ROUND(" + a + ".VL_DEVOLUCAO, 4)") +
         " DESC_LINHA2,"
         " CASE WHEN " +
         a + ".NR_NOTA <> '0' THEN 'NF: ' || " + a + ".NR_NOTA || ' - ' || " +
         dialect.date_in_text(a + ".DATA_NF") + " || ' - Status: ' || " + a +
         ".STATUS"
         " ELSE 'Status: ' || " +
         a +
         ".STATUS END DESC_LINHA3,"
         " CASE WHEN " +
         a + ".NO_TRANSPORTADORA IS NOT NULL THEN 'Transp: ' || " + a +
         ".NO_TRANSPORTADORA || ' - Histórico: ' || " + a +
         ".HISTORICO"
         " ELSE 'Histórico: ' || " +
         a + ".HISTORICO END DESC_LINHA4, " + a + ".CD_CLIENTE, " + a + ".CODIGO, " + a +
         ".TIPO, " + a + ".DATA, " + a + ".VALOR, " + a + ".NR_NOTA";
}

}  // namespace

std::string historico_pedido_cliente_statement(const NamedQueryRequest& request,
                                               const StatementContext& context) {
  // Binds the request and context, so each call differs only in its Source and an optional extra
  // column.
  auto source = [&](Source s, const std::string& extra = "") {
    return portfolio_source(s, request, context, extra);
  };
  const std::string sales = five_per_customer(source(Source::kV1), source(Source::kV2), "VS");
  const std::string budgets = five_per_customer(source(Source::kO1), source(Source::kO2), "OS");
  // Quotations come from a single source, so their row number is added inside that source through
  // extra_column rather than through five_per_customer.
  const std::string quotations =
      "SELECT * FROM (" +
      source(Source::kC1,
             ", ROW_NUMBER() OVER(PARTITION BY IA.CD_CLIENTE ORDER BY IA.CD_COTACAO DESC) LINHA") +
      ") CS WHERE CS.LINHA BETWEEN 1 AND 5";
  // Each of the three parts carries the fourteen columns plus LINHA, so the unions line up. The
  // outer layer adds ROWNUM as LINHA_SYNC before display_head reads from Z.
  return display_head("Z", context, false) + " FROM (SELECT ROWNUM LINHA_SYNC, X.* FROM (" + sales +
         " UNION " + budgets + " UNION " + quotations + " ) X  WHERE X.LINHA IS NOT NULL) Z";
}

std::string historico_pedido_operador_statement(const NamedQueryRequest& request,
                                                const StatementContext& context) {
  // An empty vOutrasInformacoes2 defaults to ENCERRADO. Any other text, such as ABERTO, selects
  // open orders.
  const std::string situacao =
      request.vOutrasInformacoes2.empty() ? "ENCERRADO" : request.vOutrasInformacoes2;
  const bool closed = situacao == "ENCERRADO";
  std::string sources;
  // All five sources are joined in this order, and UNION drops duplicate rows.
  for (Source source : {Source::kV1, Source::kV2, Source::kO1, Source::kO2, Source::kC1}) {
    if (!sources.empty()) sources += " UNION ";
    sources += operator_source(source, request, context, closed);
  }
  // This key also returns X.STATUS as a separate column after the display columns.
  return display_head("X", context, true) + ", X.STATUS FROM (" + sources + " ) X ";
}

}  // namespace services::namedqueries
