/*
 * Builds the SQL text of four named queries over the items of one order.
 * HISTORICO_PEDIDO_OPERADOR_ITENS lists the lines either as invoiced, from deliveries or the
 * invoice, or as ordered, with the order's returns joined by UNION. The returned and
 * still-to-deliver keys both wrap delivery_balance, which unites the simple and composed lines of
 * a budget or counter sale and picks its table and column names from an OrderLines record.
 * IMPOSTO_PEDIDO_COTACAO sums a quotation's non-rejected lines and its taxes in an inner
 * statement, then adds the services and freight outside it.
 */
#include "services/namedqueries/order_item_keys.h"

#include <algorithm>

#include "db/database_error.h"
#include "db/dialect.h"
#include "db/sql_values.h"
#include "services/common/erp_sql.h"

namespace services::namedqueries {
namespace {

// ---- HISTORICO_PEDIDO_OPERADOR_ITENS -----------------------------------

// An invoice number read as an integer (db::InvalidSqlValue otherwise) is
// above 0.
bool invoiced(const std::string& invoice) {
  // The invoice is above 0 only when it is not negative and has at least one nonzero digit: "0"
  // and "000" give false, "-5" gives false, "12" gives true.
  const std::string digits = db::integer_value(invoice);
  return digits.front() != '-' &&
         std::any_of(digits.begin(), digits.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// The lines of the invoiced deliveries of a counter sale ('V') or budget ('O').
std::string delivered_lines(char kind, const std::string& code, const std::string& invoice) {
  // The kind picks the conference type ('VB' or 'ORC'), the item table and its order column. Code
  // and invoice arrive already quoted from order_items. VL_TOTAL is (unit increment + IPI +
  // ICMS_SUB) times the delivered quantity, rounded to 4 places, and the returned quantity is the
  // conference row of that line.
  const bool sale = kind == 'V';
  return "SELECT IV.CD_PRODUTO, P.NO_PRODUTO,"
         " " +
         delivered_unit_price() +
         " VL_UNITARIO,"
         " ROUND(NVL(NVL(NVL(IV.VL_UNITARIO_ACRESCIMO,0) + NVL(I.VL_IPI,0) + "
         "NVL(I.VL_ICMS_SUB,0),0)"
         " * I.QTD,0),4) VL_TOTAL,"
         " I.QTD QUANTIDADE,"
         " NVL((SELECT C.QTD_DEV FROM CONFERENCIA C WHERE C.CHAVE_ITEM = IV.NREG"
         " AND C.NREG = I.NREG_CONFERENCIA AND C.TIPO = " +
         std::string(sale ? "'VB'" : "'ORC'") +
         "), 0) QTD_DEVOLUCAO"
         " FROM ITENS_LOGISTICA I, LOGISTICA L, " +
         (sale ? "ITENS_VENDA_BALCAO IV" : "PECAS_ORCAMENTO IV") +
         ", PRODUTO P"
         " WHERE I.CD_LOGISTICA = L.CD_LOGISTICA"
         " AND L.TIPO_VENDA = " +
         (sale ? "'V'" : "'O'") + " AND L.NR_VENDA = " + code +
         " AND I.CD_ITEM = P.CD_PRODUTO"
         " AND IV.CD_PRODUTO = I.CD_ITEM"
         " AND " +
         (sale ? "IV.NR_VENDA = L.NR_VENDA" : "IV.CD_ORCAMENTO = L.NR_VENDA") +
         " AND L.NR_NOTA = " + invoice;
}

// Builds the lines of the invoice itself, with the discount taken off and the increment added, in
// the same six columns as the delivered lines.
std::string invoice_lines(const std::string& invoice) {
  return "SELECT INF.CD_PRODUTO, P.NO_PRODUTO,"
         " " +
         invoice_unit_price() +
         " VL_UNITARIO,"
         " INF.VL_TOTAL - NVL(INF.DESCONTO,0) + (NVL(INF.VL_ACRESCIMO,0)) VL_TOTAL,"
         " INF.QTD QUANTIDADE, NVL(INF.QTD_DEVOLUCAO,0) QTD_DEVOLUCAO"
         " FROM ITENS_NOTA_FISCAL INF, PRODUTO P"
         " WHERE INF.CD_PRODUTO = P.CD_PRODUTO AND INF.NR_DA_NOTA = " +
         invoice;
}

// Only 'V' and 'O' restrict the return type; for any other kind, every return keyed by the code is
// taken. QTD_DEVOLUCAO repeats the returned quantity, because each row here is a return.
std::string returned_lines(char kind, const std::string& code) {
  const std::string tipo = kind == 'V'   ? " AND D.TIPO = 'V' "
                           : kind == 'O' ? " AND D.TIPO = 'O' "
                                         : "";
  return "SELECT D.CD_PRODUTO, P.NO_PRODUTO,"
         " " +
         returned_unit_price() +
         " VL_UNITARIO,"
         " ROUND(NVL(D.VL_TOTAL,0) + NVL(D.VL_ACRESCIMO * D.QTD, 0) + NVL(D.VL_IPI, 0) +"
         " NVL(D.VL_ICMS_SUB, 0),4) VL_TOTAL,"
         " D.QTD QUANTIDADE, NVL(D.QTD, 0) QTD_DEVOLUCAO"
         " FROM DEVOLUCAO D, PRODUTO P"
         " WHERE P.CD_PRODUTO = D.CD_PRODUTO"
         " AND D.CHAVE_ORI = " +
         code + tipo +
         // The ERP compares the order key with delivery codes here.
         " AND D.CHAVE_ORI NOT IN (SELECT L.CD_LOGISTICA FROM LOGISTICA L, ITENS_LOGISTICA I"
         " WHERE L.CD_LOGISTICA = I.CD_LOGISTICA AND L.NR_VENDA = D.CHAVE_ORI"
         " AND L.TIPO_VENDA = D.TIPO AND I.CD_ITEM = D.CD_PRODUTO)";
}

// The lines as ordered, from the order's own item table.
std::string ordered_lines(char kind, const std::string& code) {
  // Gives the column names that differ between the three order item tables; all four are spliced
  // into the statement as raw SQL.
  struct Table {
    const char* from;
    const char* quantity;
    const char* returned;
    const char* key;
  };
  Table table;
  switch (kind) {
    case 'O':
      table = {"PECAS_ORCAMENTO", "QUANTIDADE", "NVL(P.QTD_DEVOLUCAO,0)", "P.CD_ORCAMENTO"};
      break;
    // A quotation has no returned quantity column, so its returned quantity is the literal 0.
    case 'C': table = {"PECAS_COTACAO", "QUANTIDADE", "0", "P.CD_COTACAO"}; break;
    case 'V':
      table = {"ITENS_VENDA_BALCAO", "QTD_PRODUTO", "NVL(P.QTD_DEVOLUCAO,0)", "P.NR_VENDA"};
      break;
    default:
      // An empty vOutrasInformacoes reaches this branch as kind '\0' and throws.
      throw db::InvalidSqlValue(std::string("Tipo de pedido desconhecido: '") + kind +
                                "' (esperado V, O ou C)");
  }
  const std::string quantity = std::string("P.") + table.quantity;
  // Emits the same six columns, in the same order, as the invoiced branch, so that callers see one
  // shape either way.
  return " SELECT P.CD_PRODUTO, PR.NO_PRODUTO, " + unit_price_with_taxes("P", table.quantity) +
         " VL_UNITARIO,"
         " NVL((NVL(P.VL_UNITARIO_ACRESCIMO,0) + NVL(P.VL_IPI,0) + NVL(P.VL_ICMS_SUB,0)) * " +
         quantity + ",0) VL_TOTAL, " + quantity + " QUANTIDADE, " + table.returned +
         " QTD_DEVOLUCAO"
         " FROM " +
         table.from + " P, " + " PRODUTO PR " + " WHERE P.CD_PRODUTO = PR.CD_PRODUTO " + " AND " +
         table.key + " = " + code;
}

std::string order_items(const NamedQueryRequest& request, const StatementContext& context) {
  // Only the first character of vOutrasInformacoes is used, so "Venda" and "V" both mean a counter
  // sale.
  const char kind = request.vOutrasInformacoes.empty() ? '\0' : request.vOutrasInformacoes.front();
  const std::string code = db::quoted(request.vOutrasInformacoes2);
  // invoiced may throw before any SQL is built. An order without an invoice gets only its ordered
  // lines, with no returns united in.
  if (!invoiced(request.vOutrasInformacoes3)) return ordered_lines(kind, code);
  const std::string invoice = db::quoted(request.vOutrasInformacoes3);
  // With the Durvo integration the lines come from the invoiced deliveries,
  // which exist for counter sales and budgets only; for another kind the ERP
  // would leave the first part empty and fail, so the invoice's lines serve.
  const bool deliveries =
      context.parametro("AO_UTILIZA_INTEGRACAO_DURVO") == "S" && (kind == 'V' || kind == 'O');
  const std::string lines =
      deliveries ? delivered_lines(kind, code, invoice) : invoice_lines(invoice);
  // UNION needs the six columns of both parts to match in order. It also collapses identical rows,
  // so two equal lines appear once.
  return lines + " UNION " + returned_lines(kind, code);
}

// ---- HISTORICO_PEDIDO_OPERADOR_ITENS_DEVOLVIDO / _RESTANTE -------------

// What the balance statements of a budget and of a counter sale differ in.
struct OrderLines {
  const char* lines;        // the order's item table
  const char* order;        // the order table
  const char* order_join;   // the item table joined to its order
  const char* quantity;     // the line's quantity column
  const char* name_kind;    // the order kind for F_CONCATENA_PROD_CALC
  const char* code_column;  // the line's order code column
  const char* conference;   // CONFERENCIA.TIPO and ITENS_VENDA_COMPOSTO.TIPO_VENDA
  const char* calculated;   // ITENS_PRODUTO_CAMPO_CALCULADO.TIPO
  bool category;            // the budget joins its category
};

// category true also makes components filter on PC.CD_ORCAMENTO instead of V.NR_VENDA.
constexpr OrderLines kBudgetLines{
    "PECAS_ORCAMENTO",
    "ORCAMENTO",
    "V.CD_ORCAMENTO = PC.CD_ORCAMENTO AND V.CD_SEQUENCIA = PC.CD_SEQUENCIA_ORC",
    "QUANTIDADE",
    "O",
    "CD_ORCAMENTO",
    "ORC",
    "O",
    true};
// A counter sale has no category join and no sequence, and its components filter on V.NR_VENDA.
constexpr OrderLines kSaleLines{"ITENS_VENDA_BALCAO",
                                "VENDAS_BALCAO",
                                "V.NR_VENDA = PC.NR_VENDA",
                                "QTD_PRODUTO",
                                "V",
                                "NR_VENDA",
                                "VB",
                                "V",
                                false};

// Sum over the line's CONFERENCIA rows (and, for components, the component's).
std::string conferred_sum(const OrderLines& order, const std::string& expression,
                          const std::string& component) {
  // The subquery refers to the outer alias PC, so it works only inside statements that name the
  // item table PC. component is empty for simple products.
  return "(SELECT SUM(" + expression + ") FROM CONFERENCIA CF WHERE CF.CHAVE_ITEM = PC.NREG" +
         component + " AND CF.TIPO = '" + order.conference + "')";
}

// 0 when all of `total` was conferred; otherwise `total` less the returned
// quantity and less what was conferred and not returned; 0 when null.
std::string to_deliver(const OrderLines& order, const std::string& total,
                       const std::string& returned, const std::string& component) {
  // For example, with total 10 and 10 conferred the result is 0. With total 10, 2 returned, and 6
  // conferred of which 1 was returned, the result is 10 - 2 - 5 = 3. With no CONFERENCIA rows the
  // comparison is not true and the missing sum counts as 0, giving 10 - 2 = 8.
  return "NVL(CASE WHEN " + total + " = " + conferred_sum(order, "CF.QTD_CONFERENCIA", component) +
         " THEN 0 ELSE " + total + " - " + returned + " - NVL(" +
         conferred_sum(order, "CF.QTD_CONFERENCIA - CF.QTD_DEV", component) + ", 0) END, 0)";
}

// Covers only products that are not composed (TIPO_COMPOSICAO <> 'C'); composed ones come from
// components. X is joined only for calculated fields flagged 'S', so the quantity is the
// calculated result when such a field exists and the line's own quantity otherwise. The name is
// cut to 200 characters, the width kNoBalance declares.
std::string simple_products(const OrderLines& order, const std::string& code,
                            const std::string& sequence_condition) {
  const std::string quantity = std::string("PC.") + order.quantity;
  return std::string("SELECT PC.CD_PRODUTO, PR.CD_PRODUTO_ORIGINAL,") +
         " SUBSTR(PR.NO_PRODUTO || F_CONCATENA_PROD_CALC(PC.CD_PRODUTO, '" + order.name_kind +
         "', PC." + order.code_column +
         ", PC.NREG), 1, 200) NO_PRODUTO,"
         " DECODE(X.AO_CONSIDERA_QTD_CONF, NULL, " +
         quantity + ", X.RESULTADO) QUANTIDADE, " +
         to_deliver(order, quantity, "PC.QTD_DEVOLUCAO", "") +
         " QTD_ENTREGAR,"
         " PC.QTD_DEVOLUCAO, " +
         unit_price_with_taxes("PC", "QUANTIDADE") +
         " VL_UNITARIO"
         " FROM " +
         order.lines +
         " PC"
         " INNER JOIN PRODUTO PR ON PR.CD_PRODUTO = PC.CD_PRODUTO"
         " INNER JOIN " +
         order.order + " V ON " + order.order_join +
         (order.category ? " LEFT JOIN CATEGORIA_COTACAO_ORCAMENTO CP ON PC.CD_PROD_CATEG_COT_ORC "
                           "= CP.CD_CATEGORIA"
                         : "") +
         " LEFT JOIN (SELECT IP.CHAVE, IP.CD_PRODUTO_PAI, IP.NREG_CHAVE, IP.RESULTADO, "
         "P.AO_CONSIDERA_QTD_CONF"
         " FROM ITENS_PRODUTO_CAMPO_CALCULADO IP, PRODUTO_CAMPO_CALCULADO P"
         " WHERE IP.CD_PRODUTO_CAMPO_CALCULADO = P.CD_PRODUTO_CAMPO_CALCULADO"
         " AND P.AO_CONSIDERA_QTD_CONF = 'S' AND IP.TIPO = '" +
         order.calculated +
         "') X"
         " ON X.CHAVE = PC." +
         order.code_column +
         " AND PC.CD_PRODUTO = X.CD_PRODUTO_PAI"
         " AND PC.NREG = X.NREG_CHAVE"
         " WHERE PC." +
         order.code_column + " = " + code + sequence_condition + " AND PR.TIPO_COMPOSICAO <> 'C'";
}

// Each component row takes the product from the production item. Its returned quantity is the
// line's returned quantity times the component's quantity per unit: 2 kits returned with 3 per kit
// gives 6. The extra CONFERENCIA condition ties conferences to the production item.
std::string components(const OrderLines& order, const std::string& code,
                       const std::string& sequence_condition) {
  const std::string component = " AND CF.CD_ITENS_PROD = IV.CD_ITENS_PRODUCAO";
  const std::string code_condition = order.category ? std::string(" AND PC.CD_ORCAMENTO = ") + code
                                                    : std::string(" AND V.NR_VENDA = ") + code;
  return "SELECT IV.CD_PRODUTO, PR.CD_PRODUTO_ORIGINAL, PR.NO_PRODUTO, IV.QTD_UTILIZADA "
         "QUANTIDADE, " +
         to_deliver(order, "IVC.QTD_TOTAL", "(IVC.QTD * PC.QTD_DEVOLUCAO)", component) +
         " QTD_ENTREGAR,"
         " (PC.QTD_DEVOLUCAO * IVC.QTD) QTD_DEVOLUCAO, " +
         unit_price_with_taxes("PC", "QUANTIDADE") +
         " VL_UNITARIO"
         " FROM " +
         order.lines + " PC, PRODUTO PR, ITENS_PRODUCAO IV, PRODUCAO P, " + order.order +
         " V, ITENS_VENDA_COMPOSTO IVC"
         " WHERE PR.CD_PRODUTO = IV.CD_PRODUTO AND P.CD_PRODUCAO = IV.CD_PRODUCAO"
         " AND P.CD_PRODUCAO = PC.CD_PRODUCAO AND " +
         order.order_join +
         " AND PC.NREG = IVC.NREG_PECAS AND PR.CD_PRODUTO = IVC.CD_PRODUTO"
         " AND IVC.TIPO_VENDA = '" +
         order.conference + "'" + code_condition + sequence_condition;
}

// No balance rows, with the columns of the others.
constexpr const char* kNoBalance =
    "SELECT 0 CD_SEQUENCIA, 0 CD_PRODUTO, CAST(NULL AS VARCHAR2(40)) CD_PRODUTO_ORIGINAL,"
    " CAST(NULL AS VARCHAR2(200)) NO_PRODUTO, 0 QUANTIDADE, 0 QTD_ENTREGAR, 0 QTD_DEVOLUCAO,"
    " 0 VL_UNITARIO FROM DUAL WHERE 1 = 2";

// The delivery balance of each line of the order (inner statement X).
std::string delivery_balance(const NamedQueryRequest& request) {
  // Yields seven columns in the same order from both parts: code, original code, name, quantity,
  // to deliver, returned, unit price.
  const std::string code = db::quoted(request.vOutrasInformacoes2);
  std::string parts;
  // The kinds are matched as the exact, accented strings; any other value gets no rows.
  if (request.vOutrasInformacoes == "Orçamento") {
    const std::string sequence =
        " AND PC.CD_SEQUENCIA_ORC = " + db::quoted(request.vOutrasInformacoes3);
    // For a budget, both parts are limited to the sequence vOutrasInformacoes3.
    parts = simple_products(kBudgetLines, code, sequence) + " UNION " +
            components(kBudgetLines, code, sequence);
  } else if (request.vOutrasInformacoes == "Venda Balcão") {
    parts = simple_products(kSaleLines, code, "") + " UNION " + components(kSaleLines, code, "");
  } else {
    // The empty statement has the same columns as the others, CD_SEQUENCIA included, so
    // balance_statement can still read YZ.
    return kNoBalance;
  }
  // ORDER BY 3 sorts the union by name. ROWNUM then numbers the rows that pass the filter in that
  // name order, before the final reordering by product code. Rows with nothing to deliver and
  // nothing returned are dropped.
  return "SELECT ROWNUM CD_SEQUENCIA, X.* FROM (" + parts + " ORDER BY 3) X " +
         " WHERE ((X.QTD_ENTREGAR > 0) OR (X.QTD_DEVOLUCAO > 0)) " + " ORDER BY CD_PRODUTO ";
}

std::string balance_statement(const NamedQueryRequest& request, const StatementContext& context,
                              const std::string& shown_quantity) {
  // shown_quantity is both the quantity shown in DESC_VALOR and the column that must be above 0.
  return "SELECT YZ.NO_PRODUTO, 'Código: ' || YZ.CD_PRODUTO DESC_CODIGO,"
         " 'Qtde: ' || " +
         context.dialect.number_text("YZ." + shown_quantity) + " || ' - Vl. Unitário R$ ' || " +
         context.dialect.money_text("YZ.VL_UNITARIO") +
         " DESC_VALOR,"
         " YZ.CD_PRODUTO_ORIGINAL, YZ.QUANTIDADE"
         " FROM ( " +
         delivery_balance(request) + " ) YZ WHERE YZ." + shown_quantity + " > 0 ";
}

// ---- IMPOSTO_PEDIDO_COTACAO --------------------------------------------

// The line's own tax value, or for a composed product its components' sum.
std::string line_tax(const std::string& column) {
  // A composed product's tax is the rounded sum of its quotation components ('COT'); 0 when there
  // are none.
  return "CASE WHEN PT.TIPO_COMPOSICAO <> 'C' THEN NVL(PC." + column + ", 0) ELSE NVL((SELECT " +
         round_abnt("SUM(I." + column + ")") +
         " FROM ITENS_VENDA_COMPOSTO I WHERE I.TIPO_VENDA = 'COT'"
         " AND I.NREG_PECAS = PC.NREG), 0) END";
}

std::string free_zone_tax(const std::string& flag, const std::string& column) {
  // Sums the tax only over lines whose free-zone flag is 'S'; other lines add 0.
  return round_abnt("SUM(CASE WHEN PC." + flag + " = 'S' THEN " + line_tax(column) +
                    " ELSE 0 END)");
}

}  // namespace

std::string historico_pedido_operador_itens_statement(const NamedQueryRequest& request,
                                                      const StatementContext& context) {
  const db::Dialect& dialect = context.dialect;
  // The inner statement is built first, so its exceptions surface before any text is assembled.
  const std::string inner = order_items(request, context);
  return "SELECT 'Código: ' || X.CD_PRODUTO DESC_CODIGO, X.NO_PRODUTO,"
         " 'Qtde: ' || " +
         dialect.number_text("X.QUANTIDADE") + " || ' - Vl. Unitário R$ ' || " +
         dialect.money_text("X.VL_UNITARIO") +
         " DESC_VALOR,"
         " 'Total com impostos - R$ ' || " +
         dialect.money_text("X.VL_TOTAL") + " DESC_VALOR_TOTAL, " +
         db::quoted(request.vOutrasInformacoes2) + " CODIGO, " +
         db::quoted(request.vOutrasInformacoes) +
         " TIPO, X.CD_PRODUTO, X.VL_UNITARIO, X.VL_TOTAL, X.QTD_DEVOLUCAO,"
         " CASE WHEN X.QTD_DEVOLUCAO > 0 THEN 'Qtde devolvido: ' || " +
         dialect.number_text("X.QTD_DEVOLUCAO") +
         " ELSE '' END"
         " DESC_DEVOLVIDO"
         " FROM ( " +
         inner + ") X";
}

std::string historico_pedido_operador_itens_devolvido_statement(const NamedQueryRequest& request,
                                                                const StatementContext& context) {
  // The returned key shows and filters on the returned quantity.
  return balance_statement(request, context, "QTD_DEVOLUCAO");
}

std::string historico_pedido_operador_itens_restante_statement(const NamedQueryRequest& request,
                                                               const StatementContext& context) {
  // The still-to-deliver key shows and filters on QTD_ENTREGAR.
  return balance_statement(request, context, "QTD_ENTREGAR");
}

std::string imposto_pedido_cotacao_statement(const NamedQueryRequest& request,
                                             const StatementContext&) {
  // The quoted code is used twice: once for the piece lines and once for the services subquery.
  const std::string cotacao = db::quoted(request.vOutrasInformacoes);
  // The agency price when it is not zero, otherwise the unit price.
  const std::string price =
      "DECODE(NVL(PC.VL_INFO_AGENCIAMENTO,0),0,NVL(PC.VL_UNITARIO,0),NVL(PC.VL_INFO_AGENCIAMENTO,0)"
      ")";
  // gross is the rounded price times quantity of one line; the discount is rounded apart and taken
  // off per line inside the sums.
  const std::string gross = round_abnt(price + " * PC.QUANTIDADE");
  const std::string discount = round_abnt("NVL(PC.VL_DESCONTO,0)");
  // Only lines with ITEM_REJEITADO = 'N' count. Every row belongs to the same quotation, so
  // MAX(C.VL_FRETE) adds the freight once rather than once per line. PECAS_ACRES is the only piece
  // total the outer sum uses.
  const std::string inner =
      "SELECT " + round_abnt("SUM(" + gross + " - " + discount + ")") + " PECAS, " +
      round_abnt("SUM(" + round_abnt(price + " * PC.QUANTIDADE + NVL(PC.VL_ACRESCIMO,0)") + " - " +
                 discount + ")") +
      " PECAS_ACRES, " + round_abnt("SUM(" + gross + ")") + " PECAS_BRUTO, " +
      round_abnt("SUM(PC.VL_DESCONTO)") + " DESCONTO, " + round_abnt("SUM(PC.VL_AGENCIAMENTO)") +
      " AGENCIAMENTO, " + round_abnt("SUM(PC.VL_ACRESCIMO)") +
      " VL_ACRESCIMO, SUM(NVL(PC.PESO_TOTAL,0)) PESO, " +
      round_abnt("SUM(" + line_tax("VL_ICMS_SUB") + ")") + " VL_ICMS_SUB, " +
      round_abnt("SUM(" + line_tax("VL_IPI") + ")") + " VL_IPI, " +
      free_zone_tax("AO_ICMS_ZF", "VL_ICMS") + " VL_ICMS_ZF, " +
      free_zone_tax("AO_PIS_ZF", "VL_PIS") + " VL_PIS_ZF, " +
      free_zone_tax("AO_COFINS_ZF", "VL_COFINS") +
      " VL_COFINS_ZF,"
      " MAX(C.VL_FRETE) VL_FRETE"
      " FROM PECAS_COTACAO PC, PRODUTO PT, COTACAO C"
      " WHERE PC.CD_COTACAO = " +
      cotacao +
      " AND C.CD_COTACAO = PC.CD_COTACAO AND PC.ITEM_REJEITADO = 'N' AND PC.CD_PRODUTO = "
      "PT.CD_PRODUTO";
  // A missing part (no freight, no piece) counts as 0 instead of emptying the total.
  return "SELECT NVL(PECAS_ACRES, 0) + NVL((SELECT SUM(SC.VL_TOTAL - SC.VL_DESCONTO) FROM "
         "SERVICOS_COTACAO SC"
         " WHERE SC.CD_COTACAO = " +
         cotacao +
         " AND SC.ITEM_REJEITADO = 'N'), 0) + NVL(VL_FRETE, 0)"
         " + NVL(VL_ICMS_SUB, 0) + NVL(VL_IPI, 0) - NVL(VL_ICMS_ZF, 0) - NVL(VL_PIS_ZF, 0)"
         " - NVL(VL_COFINS_ZF, 0) VL_TOTAL, VL_IPI, VL_ICMS_SUB"
         " FROM (" +
         inner + ") ";
}

}  // namespace services::namedqueries
