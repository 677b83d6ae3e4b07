/*
 * Builds the order history a device downloads and the product lines of each order in it. The
 * history statement unites three blocks with identical column order: closed counter sales and
 * closed budgets within the history window, and open quotations. Each block is limited to the five
 * newest documents per customer of the operator's mobile portfolio. Each row read is remembered
 * through sent_documents(context) for the item history download, and it fills one order whose
 * products are fetched by a second statement chosen by kind, invoice number and the
 * delivery-integration parameter. ClosedKind, LineSource and DeliverySource hold the per-kind
 * texts these statements are assembled from.
 */
#include <string>

#include "db/connection.h"
#include "db/dialect.h"
#include "db/sql_values.h"
#include "services/common/checa_parametro.h"
#include "services/common/erp_sql.h"
#include "services/common/list_download.h"
#include "services/common/money.h"
#include "services/sales/sales_methods.h"
#include "services/sales/sent_documents.h"

namespace services::sales {

namespace {

// Counter sales and budgets share one shape: closed within the history
// window, each united from its rows without an invoiced delivery and its
// rows with one (one per invoiced delivery).
struct ClosedKind {
  const char* tipo;
  const char* table;
  const char* code;
  // The text "0" for counter sales, which have no sequence.
  const char* sequence;
  const char* date;
  const char* returns;  // DEVOLUCAO D of the document
  const char* status;
  const char* status_join;
  const char* delivered;  // LOGISTICA L of the document, any sequence
  const char* notes;      // the newest history note
  // Appended to the document conditions in both halves.
  const char* own_filter;
  // The half without an invoiced delivery keeps only documents with no delivery carrying an
  // invoice number.
  const char* not_invoiced;
  const char* delivery_join;
  const char* invoiced;  // the conditions on the invoiced delivery L
  // The invoice date of the document itself, used by the half without a delivery.
  const char* own_invoice_date;
};

// Counter sales with a returned value are left out of both halves.
const ClosedKind kCounterSales{
    "Venda balcão",
    "VENDAS_BALCAO",
    "IA.NR_VENDA",
    "0",
    "IA.DATA",
    "D.CHAVE_ORI = IA.NR_VENDA AND D.TIPO = 'V'",
    "'Sem Status'",
    "",
    "L.NR_VENDA = IA.NR_VENDA AND L.TIPO_VENDA = 'V'",
    "NVL((SELECT H.OBS FROM HISTORICO_OBS_VENDA_BALCAO H WHERE H.CD_HISTORICO_OBS_VENDA_BALCAO ="
    " (SELECT MAX(H2.CD_HISTORICO_OBS_VENDA_BALCAO) FROM HISTORICO_OBS_VENDA_BALCAO H2"
    " WHERE H2.NR_VENDA = IA.NR_VENDA)), 'Sem histórico')",
    " AND NVL(IA.VL_DEVOLUCAO, 0) = 0",
    " AND IA.NR_VENDA NOT IN (SELECT L.NR_VENDA FROM LOGISTICA L WHERE L.NR_VENDA = IA.NR_VENDA"
    " AND L.TIPO_VENDA = 'V' AND L.NR_NOTA IS NOT NULL)",
    " INNER JOIN LOGISTICA L ON IA.NR_VENDA = L.NR_VENDA",
    " AND L.TIPO_VENDA = 'V' AND L.NR_NOTA IS NOT NULL",
    "PCK_FISCAL.F_RETORNA_DATA_NF(IA.NR_VENDA,0,'V')",
};

// Budgets are matched to invoiced deliveries and returns by code and sequence together. Codes from
// 100000000 up are left out of both halves.
const ClosedKind kBudgets{
    "Orçamento",
    "ORCAMENTO",
    "IA.CD_ORCAMENTO",
    "IA.CD_SEQUENCIA",
    "IA.DT_ORCAMENTO",
    "D.CHAVE_ORI = IA.CD_ORCAMENTO AND D.SEQUENCIA_ORI = IA.CD_SEQUENCIA AND D.TIPO = 'O'",
    "NVL(INITCAP(S.DESCRICAO), 'Sem Status')",
    " LEFT JOIN STATUS S ON IA.CD_STATUS = S.CD_STATUS",
    "L.NR_VENDA = IA.CD_ORCAMENTO AND L.TIPO_VENDA = 'O'",
    "NVL((SELECT H.OBS FROM HISTORICO_OBS_ORCAMENTO H WHERE H.CD_HISTORICO_OBS_ORCAMENTO ="
    " (SELECT MAX(H2.CD_HISTORICO_OBS_ORCAMENTO) FROM HISTORICO_OBS_ORCAMENTO H2"
    " WHERE H2.CD_ORCAMENTO = IA.CD_ORCAMENTO)), 'Sem histórico')",
    " AND IA.CD_ORCAMENTO < 100000000",
    " AND IA.CD_ORCAMENTO || IA.CD_SEQUENCIA NOT IN (SELECT L.NR_VENDA || L.CD_SEQ FROM LOGISTICA L"
    " WHERE L.TIPO_VENDA = 'O' AND L.NR_VENDA = IA.CD_ORCAMENTO AND L.CD_SEQ = IA.CD_SEQUENCIA"
    " AND L.NR_NOTA IS NOT NULL)",
    " INNER JOIN LOGISTICA L ON IA.CD_ORCAMENTO = L.NR_VENDA AND IA.CD_SEQUENCIA = L.CD_SEQ",
    " AND L.TIPO_VENDA = 'O' AND L.NR_NOTA IS NOT NULL",
    "PCK_FISCAL.F_RETORNA_DATA_NF(IA.CD_ORCAMENTO,IA.CD_SEQUENCIA,'O')",
};

// Column texts shared by all three blocks; each ends with its comma. VL_PRODUTO is pieces less
// discount; for example, 120 - 15 = 105.
constexpr const char* kValues = " NVL(IA.VL_TOTAL_LIQUIDO, 0) VALOR,";
constexpr const char* kProductValue =
    " (NVL(IA.VL_TOTAL_PECAS,0) - NVL(IA.VL_TOTAL_DESCONTO,0)) VL_PRODUTO,";
constexpr const char* kCarrierName =
    " NVL(T.ABREVIADO_MOBILE, SUBSTR(T.NO_TRANSPORTADORA, 1, 10)) NO_TRANSPORTADORA,";

// Whose documents: the customers the operator sells to on mobile devices,
// or one of them.
struct Portfolio {
  std::string joins;
  std::string conditions;
};

// Every block is narrowed to the operator's customers with mobile enabled and to documents not
// cancelled. A non-empty customer code narrows it further to that customer. Both codes go in
// through db::quoted.
Portfolio portfolio(const std::string& vCd_Operador, const std::string& vCd_Cliente) {
  Portfolio p;
  p.joins =
      " INNER JOIN CLIENTE C ON IA.CD_CLIENTE = C.CD_CLIENTE"
      " INNER JOIN CLIENTE_CATEGORIA_OPERADOR CO ON CO.CD_CLIENTE = C.CD_CLIENTE"
      " INNER JOIN CATEGORIA_COTACAO_ORCAMENTO CC ON CC.CD_CATEGORIA = CO.CD_CATEGORIA"
      " INNER JOIN OPERADOR O ON CO.CD_OPERADOR = O.CD_OPERADOR";
  p.conditions = " WHERE O.CD_OPERADOR = " + db::quoted(vCd_Operador) +
                 " AND CO.AO_MOBILE = 'S'"
                 " AND NVL(IA.AO_CANCELADO,'N') = 'N'";
  if (!vCd_Cliente.empty()) p.conditions += " AND C.CD_CLIENTE = " + db::quoted(vCd_Cliente);
  return p;
}

// One half of a closed kind. Without a delivery, the invoice number, carrier and invoice date come
// from the document. Through a delivery they come from the joined LOGISTICA row, giving one row
// per invoiced delivery. Returned and conferred values are summed by subqueries and are 0 when
// nothing matches. TRUNC on both sides of the window check compares whole days.
std::string closed_select(const ClosedKind& kind, bool through_delivery, const Portfolio& whose,
                          const std::string& history_start) {
  const std::string source = through_delivery ? "L" : "IA";
  std::string sql =
      std::string(" SELECT '") + kind.tipo + "' TIPO, " + kind.code + " CODIGO, " + kind.sequence +
      " SEQUENCIA, " + kind.date + " DATA, IA.CD_CLIENTE," + kValues +
      " NVL((SELECT SUM(NVL(D.VL_TOTAL_DEV,0) + NVL(D.VL_IPI,0) + NVL(D.VL_ICMS_SUB,0))"
      " FROM DEVOLUCAO D WHERE " +
      kind.returns + "), 0) VL_DEVOLUCAO, " + kind.status + " STATUS," + kProductValue +
      " NVL((SELECT SUM(I.VL_TOTAL) FROM LOGISTICA L, ITENS_LOGISTICA I"
      " WHERE I.CD_LOGISTICA = L.CD_LOGISTICA AND " +
      kind.delivered + "), 0) VL_CONFERIDO, " + kind.notes + " HISTORICO, NVL(" + source +
      ".NR_NOTA, 0) NR_NOTA," + kCarrierName + " " +
      (through_delivery ? "PCK_FISCAL.F_RETORNA_DATA_NF(L.CD_LOGISTICA,0,'L')"
                        : kind.own_invoice_date) +
      " DATA_NF FROM " + kind.table + " IA" + whose.joins +
      (through_delivery ? kind.delivery_join : "") + " LEFT JOIN TRANSPORTADORA T ON " + source +
      ".CD_TRANSPORTADORA = T.CD_TRANSPORTADORA" + kind.status_join + whose.conditions +
      " AND IA.DT_ENCERRAMENTO IS NOT NULL"
      " AND TRUNC(IA.DT_ENCERRAMENTO) >= TRUNC(" +
      history_start + ")" + kind.own_filter +
      (through_delivery ? kind.invoiced : kind.not_invoiced);
  return sql;
}

// The five newest documents of one kind per customer.
std::string closed_block(const ClosedKind& kind, const Portfolio& whose,
                         const std::string& history_start) {
  // UNION removes duplicate rows between the halves. ROW_NUMBER then numbers each customer's rows
  // from the highest code down, and every row counts, so a document with three invoiced deliveries
  // takes three of the five places.
  return " FROM (SELECT A.*, ROW_NUMBER() OVER(PARTITION BY A.CD_CLIENTE ORDER BY A.CODIGO DESC) "
         "LINHA"
         " FROM (" +
         closed_select(kind, false, whose, history_start) + " UNION " +
         closed_select(kind, true, whose, history_start) + ") A) WHERE LINHA BETWEEN 1 AND 5 ";
}

// Quotations are listed while they are not closed and not turned into a budget. They carry no
// returns, no conferred value and no invoice date. The same five-per-customer limit is computed
// inside this query block, and codes from 100000000 up are left out.
std::string quotation_block(const Portfolio& whose) {
  return " FROM (SELECT 'Cotação' TIPO, IA.CD_COTACAO CODIGO, 0 SEQUENCIA, IA.DT_COTACAO DATA, "
         "IA.CD_CLIENTE," +
         std::string(kValues) + " 0 VL_DEVOLUCAO, 'Sem Status' STATUS," + kProductValue +
         " 0 VL_CONFERIDO,"
         " NVL((SELECT H.OBS FROM HISTORICO_OBS_COTACAO H WHERE H.CD_HISTORICO_OBS_COTACAO ="
         " (SELECT MAX(H2.CD_HISTORICO_OBS_COTACAO) FROM HISTORICO_OBS_COTACAO H2"
         " WHERE H2.CD_COTACAO = IA.CD_COTACAO)), 'Sem histórico') HISTORICO,"
         " NVL(IA.NR_NOTA, 0) NR_NOTA," +
         kCarrierName +
         " NULL DATA_NF,"
         " ROW_NUMBER() OVER(PARTITION BY IA.CD_CLIENTE ORDER BY IA.CD_COTACAO DESC) LINHA"
         " FROM COTACAO IA" +
         whose.joins + " LEFT JOIN TRANSPORTADORA T ON IA.CD_TRANSPORTADORA = T.CD_TRANSPORTADORA" +
         whose.conditions +
         " AND IA.AOENCERRAMENTO = 'N'"
         " AND IA.CD_COTACAO < 100000000"
         " AND NVL(IA.CD_ORCAMENTO, 0) = 0) WHERE LINHA BETWEEN 1 AND 5 ";
}

// --- the products of one document -------------------------------------------

// The document line tables by the kind's first letter.
struct LineSource {
  char kind;
  const char* table;     // " FROM PECAS_ORCAMENTO P, "
  const char* quantity;  // the line's quantity column (of the lines aliased P)
  const char* returned;
  const char* key;  // " AND P.CD_ORCAMENTO = "
};

// Keyed by the first letter of the TIPO texts "Orçamento", "Cotação" and "Venda balcão". A
// quotation has no returned quantity column, so its text is the constant 0.
const LineSource kLineSources[] = {
    {'O', " FROM PECAS_ORCAMENTO P, ", "QUANTIDADE", "NVL(P.QTD_DEVOLUCAO,0)",
     " AND P.CD_ORCAMENTO = "},
    {'C', " FROM PECAS_COTACAO P, ", "QUANTIDADE", "0", " AND P.CD_COTACAO = "},
    {'V', " FROM ITENS_VENDA_BALCAO P, ", "QTD_PRODUTO", "NVL(P.QTD_DEVOLUCAO,0)",
     " AND P.NR_VENDA = "},
};

// The delivered lines of an invoiced delivery, for the kinds that have them.
struct DeliverySource {
  char kind;
  const char* lines;     // the document line table IV
  const char* document;  // ties IV to the delivery
  const char* conference;
};

// Only counter sales and budgets have deliveries; conference is the CONFERENCIA.TIPO text of the
// kind.
const DeliverySource kDeliverySources[] = {
    {'V', "ITENS_VENDA_BALCAO IV", " AND L.TIPO_VENDA = 'V' AND IV.NR_VENDA    = L.NR_VENDA", "VB"},
    {'O', "PECAS_ORCAMENTO IV", " AND L.TIPO_VENDA = 'O' AND IV.CD_ORCAMENTO = L.NR_VENDA", "ORC"},
};

// An empty kind gives '\0', which matches no source.
char kind_letter(const std::string& tipo) { return tipo.empty() ? '\0' : tipo.front(); }

// Reads the document's own lines. The total is unit price with surcharge, IPI and ICMS-ST, times
// quantity, with NULLs counted as 0; for example, (10 + 1 + 0.5) × 2 = 23. An unknown letter gives
// a statement that returns no rows.
std::string not_invoiced_lines(char kind, const std::string& codigo) {
  for (const LineSource& source : kLineSources) {
    if (source.kind != kind) continue;
    const std::string quantity = std::string("P.") + source.quantity;
    return " SELECT P.CD_PRODUTO,         PR.NO_PRODUTO, " + quantity + " QUANTIDADE, " +
           unit_price_with_taxes("P", source.quantity) +
           " VL_UNITARIO,"
           " NVL((NVL(P.VL_UNITARIO_ACRESCIMO,0) + NVL(P.VL_IPI,0) + NVL(P.VL_ICMS_SUB,0)) * " +
           quantity + ",0) VL_TOTAL, " + source.returned + " QTD_DEVOLUCAO" + source.table +
           " PRODUTO PR " + " WHERE P.CD_PRODUTO = PR.CD_PRODUTO " + source.key +
           db::quoted(codigo);
  }
  return "SELECT * FROM DUAL WHERE 1 = 2";
}

// Reads the lines of the invoice itself, whatever document it came from. The total is line total
// less discount plus surcharge; for example, 100 - 5 + 2 = 97.
std::string invoice_lines(const std::string& nr_nota) {
  return " SELECT INF.CD_PRODUTO, P.NO_PRODUTO, INF.QTD QUANTIDADE, " + invoice_unit_price() +
         " VL_UNITARIO, INF.VL_TOTAL - NVL(INF.DESCONTO,0) + (NVL(INF.VL_ACRESCIMO,0)) VL_TOTAL,"
         " NVL(INF.QTD_DEVOLUCAO,0) QTD_DEVOLUCAO"
         " FROM ITENS_NOTA_FISCAL INF, PRODUTO P WHERE INF.CD_PRODUTO = P.CD_PRODUTO AND "
         "INF.NR_DA_NOTA = " +
         db::quoted(nr_nota);
}

const DeliverySource* delivery_source(char kind) {
  for (const DeliverySource& source : kDeliverySources) {
    if (source.kind == kind) return &source;
  }
  return nullptr;
}

// Reads the delivered lines of the document's deliveries that carry this invoice number, matched
// to document lines by product. The returned quantity comes from the conference row the delivered
// line points to, and is 0 when there is none.
std::string delivered_lines(const DeliverySource& source, const std::string& codigo,
                            const std::string& nr_nota) {
  return " SELECT IV.CD_PRODUTO, P.NO_PRODUTO, I.QTD QUANTIDADE, " + delivered_unit_price() +
         " VL_UNITARIO,"
         " ROUND(NVL(NVL(NVL(IV.VL_UNITARIO_ACRESCIMO,0) + NVL(I.VL_IPI,0) + "
         "NVL(I.VL_ICMS_SUB,0),0) * I.QTD,0),4)"
         " VL_TOTAL,"
         " NVL((SELECT C.QTD_DEV FROM CONFERENCIA C WHERE C.CHAVE_ITEM = IV.NREG AND C.NREG = "
         "I.NREG_CONFERENCIA"
         " AND C.TIPO = '" +
         std::string(source.conference) +
         "'),0) QTD_DEVOLUCAO"
         " FROM ITENS_LOGISTICA I, LOGISTICA L, " +
         source.lines +
         ", PRODUTO P"
         " WHERE I.CD_LOGISTICA = L.CD_LOGISTICA" +
         source.document + " AND L.NR_VENDA = " + db::quoted(codigo) +
         " AND I.CD_ITEM      = P.CD_PRODUTO"
         " AND IV.CD_PRODUTO  = I.CD_ITEM"
         " AND L.NR_NOTA      = " +
         db::quoted(nr_nota);
}

// Reads returns recorded against the document code. They are restricted to the kind for counter
// sales and budgets, with no kind filter otherwise. Totals add surcharge per unit times quantity,
// plus IPI and ICMS-ST, rounded to four places. Returns whose origin key is the code of a delivery
// of the same sale and kind holding that product are left out.
std::string returned_lines(char kind, const std::string& codigo) {
  std::string kind_filter;
  if (kind == 'V') kind_filter = " AND D.TIPO = 'V' ";
  if (kind == 'O') kind_filter = " AND D.TIPO = 'O' ";
  return " SELECT D.CD_PRODUTO, P.NO_PRODUTO, D.QTD QUANTIDADE, " + returned_unit_price() +
         " VL_UNITARIO,"
         " ROUND(NVL(D.VL_TOTAL,0) +  NVL(D.VL_ACRESCIMO * D.QTD, 0) + NVL(D.VL_IPI, 0) + "
         "NVL(D.VL_ICMS_SUB, 0),4)"
         " VL_TOTAL, NVL(D.QTD,0) QTD_DEVOLUCAO"
         " FROM   DEVOLUCAO D, PRODUTO P"
         " WHERE P.CD_PRODUTO = D.CD_PRODUTO"
         " AND D.CHAVE_ORI   = " +
         db::quoted(codigo) + kind_filter +
         " AND    D.CHAVE_ORI  NOT IN ( SELECT L.CD_LOGISTICA FROM LOGISTICA L, ITENS_LOGISTICA I"
         " WHERE I.CD_LOGISTICA = L.CD_LOGISTICA AND L.NR_VENDA = D.CHAVE_ORI AND L.TIPO_VENDA = "
         "D.TIPO"
         " AND I.CD_ITEM = D.CD_PRODUTO)";
}

// NR_NOTA "read as an integer": digits with an optional sign.
long long invoice_number(const std::string& nr_nota) {
  // NR_NOTA arrives as text and is 0 when the document has none, because of the NVL in the history
  // statement. integer_value refuses non-integer text before stoll reads it.
  return std::stoll(db::integer_value(nr_nota));
}

void fill_item(const RowView& row, transfer::THistorico_Pedido_Itens& item) {
  item.FCd_Produto = row.text("CD_PRODUTO");
  item.FNo_Produto = row.text("NO_PRODUTO");
  item.FQuantidade = row.text("QUANTIDADE");
  item.FValor_Unitario = money_field(row.text("VL_UNITARIO"));
  item.FValor_Total = money_field(row.text("VL_TOTAL"));
  item.FQtd_Devolucao = row.text("QTD_DEVOLUCAO");
}

void fill_pedido(remote::CallContext& context, bool delivered_integration, const RowView& row,
                 transfer::THistorico_Pedido& pedido) {
  // Each order read is remembered with its kind, code, sequence and customer; the item history
  // download later reads this list.
  sent_documents(context).remember(
      {row.text("TIPO"), row.text("CODIGO"), row.text("SEQUENCIA"), row.text("CD_CLIENTE")});
  pedido.FTipo = row.text("TIPO");
  pedido.FCodigo = row.text("CODIGO");
  pedido.FData = row.text("DATA");
  pedido.FCd_Cliente = row.text("CD_CLIENTE");
  pedido.FValor = money_field(row.text("VALOR"));
  pedido.FStatus = row.text("STATUS");
  pedido.FHistorico = row.text("HISTORICO");
  pedido.FNota_Fiscal = row.text("NR_NOTA");
  pedido.FVl_Devolucao = money_field(row.text("VL_DEVOLUCAO"));
  pedido.FData_NF = row.text("DATA_NF");
  pedido.FNo_Transportadora = row.text("NO_TRANSPORTADORA");
  pedido.FVl_Conferido = money_field(row.text("VL_CONFERIDO"));
  pedido.FVl_Produto = money_field(row.text("VL_PRODUTO"));
  // One extra query per order; the invoice number read just above decides which lines it returns.
  pedido.FHistorico_Pedido_Itens = query_elements<transfer::THistorico_Pedido_Itens>(
      context,
      GetListaHistorico_Pedido_items_statement(pedido.FTipo, pedido.FCodigo, pedido.FNota_Fiscal,
                                               delivered_integration),
      fill_item);
}

}  // namespace

std::string GetListaHistorico_Pedido_statement(const db::Dialect& dialect,
                                               const std::string& vCd_Operador,
                                               const std::string& vCd_Cliente) {
  // The history window begins the configured number of days before now; the connection's dialect
  // writes the day arithmetic.
  const Portfolio whose = portfolio(vCd_Operador, vCd_Cliente);
  const std::string history_start =
      dialect.day_arithmetic("SYSDATE - F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_HISTORICO_PEDIDOS')");
  // The blocks are united by position, so each must keep the same column order: TIPO, CODIGO,
  // SEQUENCIA, DATA, CD_CLIENTE, VALOR, VL_DEVOLUCAO, STATUS, VL_PRODUTO, VL_CONFERIDO, HISTORICO,
  // NR_NOTA, NO_TRANSPORTADORA, DATA_NF, LINHA. UNION also drops identical rows across blocks.
  return "SELECT * " + closed_block(kCounterSales, whose, history_start) + " UNION SELECT * " +
         closed_block(kBudgets, whose, history_start) + " UNION SELECT * " + quotation_block(whose);
}

ListSource GetListaHistorico_Pedido_source(const db::Dialect& dialect,
                                           const std::string& vCd_Operador,
                                           const std::string& vCd_Cliente) {
  // The extra conditions refer to the statement's rows as X and drop orders with no product value
  // or no net value.
  return {.inner = GetListaHistorico_Pedido_statement(dialect, vCd_Operador, vCd_Cliente),
          .key_column = "LINHA",
          .conditions = {"X.VL_PRODUTO > 0", "X.VALOR > 0"},
          .row_number = "LINHA_SYNC"};
}

std::string GetListaHistorico_Pedido_items_statement(const std::string& tipo,
                                                     const std::string& codigo,
                                                     const std::string& nr_nota,
                                                     bool delivered_integration) {
  // Example: an invoiced budget reads its delivered lines plus returns when the integration is on,
  // and the invoice's own lines plus returns when it is off. An uninvoiced budget, with NR_NOTA 0,
  // reads its own lines.
  const char kind = kind_letter(tipo);
  if (invoice_number(nr_nota) < 1) return not_invoiced_lines(kind, codigo);
  if (!delivered_integration)
    return invoice_lines(nr_nota) + " UNION " + returned_lines(kind, codigo);
  const DeliverySource* delivery = delivery_source(kind);
  // A kind without deliveries (an invoiced quotation) has no delivered lines
  // to unite the returns with: its own lines are what it sold.
  if (!delivery) return not_invoiced_lines(kind, codigo);
  return delivered_lines(*delivery, codigo, nr_nota) + " UNION " + returned_lines(kind, codigo);
}

std::unique_ptr<transfer::TListaHistorico_Pedido> GetListaHistorico_Pedido(
    remote::CallContext& context, const std::string& /*vData*/, const std::string& vCd_Operador,
    const std::string& vCd_Cliente, const std::string& vTipo, int vInicio, int vFim) {
  // The integration setting is read once per download and applied to every order's lines.
  const bool delivered_integration =
      Checa_Parametro(context, "AO_UTILIZA_INTEGRACAO_DURVO", false) == "S";
  // The text "null" from the device means no customer filter.
  const std::string cliente = vCd_Cliente == "null" ? std::string() : vCd_Cliente;
  // Cleared first so the item history download sees only the documents of this download.
  sent_documents(context).clear();
  const ListLog words{"histórico",
                      [](const RowView& row) {
                        return "Obtendo histórico de pedido: " + row.text("TIPO") + " - " +
                               row.text("CODIGO");
                      },
                      "Historico de pedidos"};
  return download_list<transfer::TListaHistorico_Pedido>(
      context, {vTipo, vInicio, vFim},
      GetListaHistorico_Pedido_source(context.connection().dialect(), vCd_Operador, cliente), words,
      [&context, delivered_integration](const RowView& row, transfer::THistorico_Pedido& pedido) {
        fill_pedido(context, delivered_integration, row, pedido);
      });
}

}  // namespace services::sales
