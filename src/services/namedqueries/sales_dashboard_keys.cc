#include "services/namedqueries/sales_dashboard_keys.h"

#include "db/dialect.h"
#include "db/sql_values.h"
#include "services/common/erp_sql.h"

namespace services::namedqueries {
namespace {

// The three dashboards keep the ERP's arithmetic as it stands, which the
// device's screens were made for:
//  - the three parts are combined with UNION, so two parts of one group with
//    exactly equal values count once;
//  - a document's freight is summed over its item rows (three lines with a
//    freight of 10 add 30);
//  - the monthly goal is operator 1's, whoever asks (ACOMPANHAMENTO).

// How a dashboard groups the sales: extra columns of each part, the part's
// GROUP BY, and the closing window.
struct Grouping {
  std::string columns;   // ", A.CD_CATEGORIA, CCO.DS_CATEGORIA" or ""
  std::string category;  // the category join, or ""
  std::string group_by;  // " GROUP BY ...", or ""
  std::string window;    // the conditions on TRUNC(A.DT_ENCERRAMENTO)
};

// The share of a line not returned, NVL(q - returned, 1) / NVL(q, 1), divided
// the quantity-safe way: the ERP's text divides by zero for a line of
// quantity 0, which fails the whole dashboard on Oracle; such a line counts 0.
std::string not_returned_share(const std::string& quantity) {
  return per_unit("NVL(D." + quantity + " - D.QTD_DEVOLUCAO, 1)", "NVL(D." + quantity + ", 1)");
}

// The value of a product line: total less discount plus surcharge and
// substitution taxes and the IPI (a composed product's from its components),
// times the share not returned.
std::string line_value(const std::string& composed_kind, const std::string& quantity) {
  return "SUM((NVL(D.VL_TOTAL, 0) - NVL(D.VL_DESCONTO, 0) + NVL(D.VL_ACRESCIMO, 0)"
         " + NVL(D.VL_ICMS_SUB, 0) + NVL(D.VL_ICMS_SUB_POBR, 0)"
         " + NVL(ROUND(CASE WHEN G.TIPO_COMPOSICAO = 'C' THEN"
         " (SELECT ROUND(SUM(NVL(I.VL_IPI, 0)), 2) FROM ITENS_VENDA_COMPOSTO I"
         " WHERE I.NREG_PECAS = D.NREG AND I.TIPO_VENDA = '" +
         composed_kind +
         "')"
         " ELSE D.VL_IPI END, 2), 0))"
         " * " +
         not_returned_share(quantity) + ")";
}

std::string own_sales(const std::string& operador, const Grouping& grouping) {
  return " WHERE A.AOENCERRAMENTO = 'S'"
         " AND A.ID IN (SELECT ID FROM OPERADOR_EMPRESA WHERE CD_OPERADOR = " +
         operador +
         ")"
         " AND C.CD_OPERADOR = " +
         operador + grouping.window;
}

std::string budget_products(const std::string& operador, const Grouping& grouping) {
  return "SELECT " + line_value("ORC", "QUANTIDADE") +
         " TOTAL_PROD_BRUTO, 0 TOTAL_SERV,"
         " SUM(A.VL_FRETE) VL_FRETE" +
         grouping.columns +
         " FROM ORCAMENTO A"
         " INNER JOIN OPERADOR C ON A.CD_OPERADOR_REALIZACAO = C.CD_OPERADOR"
         " INNER JOIN PECAS_ORCAMENTO D ON A.CD_ORCAMENTO = D.CD_ORCAMENTO"
         " AND A.CD_SEQUENCIA = D.CD_SEQUENCIA_ORC"
         " INNER JOIN PRODUTO G ON D.CD_PRODUTO = G.CD_PRODUTO" +
         grouping.category +
         " CROSS JOIN PARAMETROS H"
         " LEFT JOIN NOTA_FISCAL NF ON NF.NR_DA_NOTA = A.NR_NOTA AND NF.ID = A.ID AND NF.CD_SERIE "
         "= A.CD_SERIE" +
         own_sales(operador, grouping) + grouping.group_by;
}

std::string budget_services(const std::string& operador, const Grouping& grouping) {
  return "SELECT 0 TOTAL_PROD_BRUTO,"
         " SUM(NVL(D.VL_TOTAL, 0) - NVL(D.VL_DESCONTO, 0) + NVL(D.VL_ACRESCIMO, 0)) TOTAL_SERV,"
         " 0 VL_FRETE" +
         grouping.columns +
         " FROM ORCAMENTO A"
         " INNER JOIN OPERADOR C ON A.CD_OPERADOR_REALIZACAO = C.CD_OPERADOR"
         " LEFT JOIN SERVICOS_ORCAMENTO D ON A.CD_ORCAMENTO = D.CD_ORCAMENTO"
         " AND A.CD_SEQUENCIA = D.CD_SEQUENCIA_ORC"
         " LEFT JOIN SERVICO G ON D.CD_SERVICO = G.CD_SERVICO"
         " INNER JOIN CATEGORIA_COTACAO_ORCAMENTO CC ON A.CD_CATEGORIA = CC.CD_CATEGORIA" +
         grouping.category + " CROSS JOIN PARAMETROS H" + own_sales(operador, grouping) +
         grouping.group_by;
}

std::string counter_sales(const std::string& operador, const Grouping& grouping) {
  return "SELECT " + line_value("VB", "QTD_PRODUTO") +
         " TOTAL_PROD_BRUTO, 0 TOTAL_SERV,"
         " SUM(A.VL_FRETE) VL_FRETE" +
         grouping.columns +
         " FROM VENDAS_BALCAO A"
         " INNER JOIN CLIENTE B ON A.CD_CLIENTE = B.CD_CLIENTE"
         " INNER JOIN OPERADOR C ON A.CD_OPERADOR = C.CD_OPERADOR"
         " INNER JOIN ITENS_VENDA_BALCAO D ON A.NR_VENDA = D.NR_VENDA"
         " INNER JOIN TIPO_DE_CLIENTE F ON A.TP_CLIENTE = F.TP_CLIENTE"
         " INNER JOIN PRODUTO G ON D.CD_PRODUTO = G.CD_PRODUTO" +
         grouping.category +
         " CROSS JOIN PARAMETROS H"
         " LEFT JOIN NOTA_FISCAL NF2 ON NF2.NR_DA_NOTA = A.NR_NOTA AND NF2.ID = A.ID"
         " AND NF2.CD_SERIE = A.CD_SERIE" +
         own_sales(operador, grouping) + grouping.group_by;
}

// The operator's sales: the three parts, combined with UNION (equal rows once).
std::string sales(const NamedQueryRequest& request, const Grouping& grouping) {
  const std::string operador = db::quoted(request.vOperador);
  return "FROM (" + budget_products(operador, grouping) + " UNION " +
         budget_services(operador, grouping) + " UNION " + counter_sales(operador, grouping) +
         ") X ";
}

std::string date_of(const NamedQueryRequest& request) {
  return "TO_DATE(" + db::quoted(request.vOutrasInformacoes) + ", 'DD/MM/RRRR')";
}

// Closings within the competence period that holds the date.
std::string period_window(const NamedQueryRequest& request) {
  const std::string date = date_of(request);
  return " AND TRUNC(A.DT_ENCERRAMENTO) >= (SELECT DT_INICIAL FROM PERIODO_COMPETENCIA WHERE " +
         date +
         " BETWEEN DT_INICIAL AND DT_FINAL)"
         " AND TRUNC(A.DT_ENCERRAMENTO) <= (SELECT DT_FINAL FROM PERIODO_COMPETENCIA WHERE " +
         date + " BETWEEN DT_INICIAL AND DT_FINAL)";
}

constexpr const char* kTotals =
    "SELECT SUM(X.TOTAL_PROD_BRUTO) + SUM(X.TOTAL_SERV) TOTAL_VENDA,"
    " SUM(X.VL_FRETE) VL_FRETE, ";

}  // namespace

std::string dashboard_meta_operador_total_statement(const NamedQueryRequest& request,
                                                    const StatementContext&) {
  const Grouping grouping{"", "", "", period_window(request)};
  return kTotals + std::string("PCK_UTILITARIOS.F_META_OPERADOR_TOTAL(") +
         db::quoted(request.vOperador) + ", " + date_of(request) + ") VL_META " +
         sales(request, grouping);
}

std::string dashboard_meta_operador_categoria_statement(const NamedQueryRequest& request,
                                                        const StatementContext&) {
  const Grouping grouping{
      ", A.CD_CATEGORIA, CCO.DS_CATEGORIA",
      " INNER JOIN CATEGORIA_COTACAO_ORCAMENTO CCO ON A.CD_CATEGORIA = CCO.CD_CATEGORIA",
      " GROUP BY A.CD_CATEGORIA, CCO.DS_CATEGORIA", period_window(request)};
  return kTotals + std::string("PCK_UTILITARIOS.F_META_OPERADOR_CATEGORIA(") +
         db::quoted(request.vOperador) + ", " + date_of(request) +
         ", X.CD_CATEGORIA) VL_META, X.CD_CATEGORIA, X.DS_CATEGORIA " + sales(request, grouping) +
         "GROUP BY X.CD_CATEGORIA, X.DS_CATEGORIA ORDER BY X.DS_CATEGORIA ";
}

std::string dashboard_meta_operador_acompanhamento_statement(const NamedQueryRequest& request,
                                                             const StatementContext& context) {
  // From the first day of the month three months back (the day after the
  // last day of the month four months back) up to today.
  const std::string window = " AND TRUNC(A.DT_ENCERRAMENTO) >= TRUNC((" +
                             context.dialect.first_day_of_next_month("ADD_MONTHS(SYSDATE, -4)") +
                             "))"
                             " AND TRUNC(A.DT_ENCERRAMENTO) <= TRUNC(SYSDATE)";
  const Grouping grouping{
      ", TO_CHAR(A.DT_ENCERRAMENTO,'MM') MES, TO_CHAR(A.DT_ENCERRAMENTO,'RRRR') ANO", "",
      " GROUP BY TO_CHAR(A.DT_ENCERRAMENTO,'MM'), TO_CHAR(A.DT_ENCERRAMENTO,'RRRR')", window};
  // The goal of each month is operator 1's, whoever asks: the ERP's statement
  // passes the constant 1, and the dashboard shows what it always showed.
  return kTotals +
         std::string(
             "PCK_UTILITARIOS.F_META_OPERADOR_TOTAL(1,TO_DATE('15/'||X.MES||'/'||X.ANO, "
             "'DD/MM/RRRR'))"
             " VL_META,"
             " F_REMOVE_CARACTERES_ESPECIAIS2(TRIM(TO_CHAR(TO_DATE(X.MES, 'MM'), 'MONTH'))) MES,"
             " X.ANO ") +
         sales(request, grouping) + "GROUP BY X.MES, X.ANO ORDER BY X.ANO, X.MES ";
}

}  // namespace services::namedqueries
