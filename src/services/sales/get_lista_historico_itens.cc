/*
 * Builds, for each counter sale and budget sent by the last order-history download, the list of
 * its products still to deliver or returned. The documents come from sent_documents(context), so
 * this download has something to send only after the order history filled that list in the same
 * context; quotations are skipped. One statement per document unites the document's simple lines
 * with the components of its composed products. A RemainingKind holds the table and column texts
 * that differ between the two kinds.
 */
#include <string>

#include "db/sql_values.h"
#include "services/common/erp_sql.h"
#include "services/common/list_download.h"
#include "services/common/money.h"
#include "services/sales/sales_methods.h"
#include "services/sales/sent_documents.h"

namespace services::sales {

namespace {

// Counter sales and budgets are built alike: the document's simple lines
// (with a calculated quantity where the product has one that counts for the
// conference) and the components of its composed products, each with what
// is still to deliver and what came back.
struct RemainingKind {
  // Compared with the document's TIPO text exactly, so it must match the text the order history
  // writes for that kind.
  const char* tipo;          // the kind text the history download sent
  const char* lines;         // the line table, alias PC
  const char* quantity;      // the line's quantity
  const char* document;      // the document table, alias V
  const char* document_tie;  // V to PC
  const char* category_join;
  const char* calculated_kind;  // ITENS_PRODUTO_CAMPO_CALCULADO.TIPO
  const char* calculated_key;   // the document code on PC
  const char* sale_kind;        // CONFERENCIA.TIPO and ITENS_VENDA_COMPOSTO.TIPO_VENDA
};

const RemainingKind kBudget{
    "Orçamento",
    "PECAS_ORCAMENTO PC",
    "PC.QUANTIDADE",
    "ORCAMENTO V",
    "V.CD_ORCAMENTO = PC.CD_ORCAMENTO AND V.CD_SEQUENCIA = PC.CD_SEQUENCIA_ORC",
    " LEFT JOIN CATEGORIA_COTACAO_ORCAMENTO CP ON PC.CD_PROD_CATEG_COT_ORC = CP.CD_CATEGORIA",
    "O",
    "PC.CD_ORCAMENTO",
    "ORC",
};

const RemainingKind kCounterSale{
    "Venda balcão",
    "ITENS_VENDA_BALCAO PC",
    "PC.QTD_PRODUTO",
    "VENDAS_BALCAO V",
    "V.NR_VENDA = PC.NR_VENDA",
    "",
    "V",
    "PC.NR_VENDA",
    "VB",
};

// The conferences of the line PC (and of its component IV when given).
std::string conferred(const RemainingKind& kind, const char* sum, bool component) {
  // Summed over the line's conference rows of this kind; with no rows the sum is NULL.
  return std::string("(SELECT SUM(") + sum + ") FROM CONFERENCIA CF WHERE CF.CHAVE_ITEM = PC.NREG" +
         (component ? " AND CF.CD_ITENS_PROD = IV.CD_ITENS_PRODUCAO" : "") + " AND CF.TIPO = '" +
         kind.sale_kind + "')";
}

// 0 when everything ordered was conferred, else what was ordered less what
// came back less what was conferred and kept; 0 when that cannot be told.
std::string to_deliver(const RemainingKind& kind, const std::string& ordered,
                       const std::string& returned, bool component) {
  // Example: ordered 10, returned 2, and conferred 6, of which 1 came back. Since 10 differs from
  // 6, the result is 10 - 2 - (6 - 1) = 3. With no conference rows the first comparison is with
  // NULL and never true, so the result is ordered less returned. A NULL ordered or returned
  // quantity makes the whole expression NULL, and the outer NVL gives 0.
  return "NVL(CASE WHEN " + ordered + " = " + conferred(kind, "CF.QTD_CONFERENCIA", component) +
         " THEN 0 ELSE " + ordered + " - " + returned + " - NVL(" +
         conferred(kind, "CF.QTD_CONFERENCIA - CF.QTD_DEV", component) +
         ", 0) END, 0) QTD_ENTREGAR";
}

std::string simple_lines(const RemainingKind& kind, const std::string& keys) {
  const std::string quantity = kind.quantity;
  // Composed products are left out here and reach the list through their components. When the
  // product has a calculated field that counts for the conference, its result replaces the
  // quantity shown, while what is still to deliver is worked from the stored quantity. The name
  // carries the calculated fields' text and is cut to 200 characters.
  return " SELECT PC.CD_PRODUTO, PR.CD_PRODUTO_ORIGINAL,"
         " SUBSTR(PR.NO_PRODUTO || F_CONCATENA_PROD_CALC(PC.CD_PRODUTO, '" +
         std::string(kind.calculated_kind) + "', " + kind.calculated_key +
         ", PC.NREG), 1, 200) NO_PRODUTO,"
         " DECODE(X.AO_CONSIDERA_QTD_CONF, NULL, " +
         quantity + ", X.RESULTADO) QUANTIDADE, " +
         to_deliver(kind, quantity, "PC.QTD_DEVOLUCAO", false) + ", PC.QTD_DEVOLUCAO, " +
         unit_price_with_taxes("PC", "QUANTIDADE") +
         " VL_UNITARIO"
         " FROM " +
         kind.lines +
         " INNER JOIN PRODUTO PR ON PR.CD_PRODUTO = PC.CD_PRODUTO"
         " INNER JOIN " +
         kind.document + " ON " + kind.document_tie + kind.category_join +
         " LEFT JOIN (SELECT IP.CHAVE, IP.CD_PRODUTO_PAI, IP.NREG_CHAVE, IP.RESULTADO, "
         "P.AO_CONSIDERA_QTD_CONF"
         " FROM ITENS_PRODUTO_CAMPO_CALCULADO IP, PRODUTO_CAMPO_CALCULADO P"
         " WHERE IP.CD_PRODUTO_CAMPO_CALCULADO = P.CD_PRODUTO_CAMPO_CALCULADO AND "
         "P.AO_CONSIDERA_QTD_CONF = 'S' AND IP.TIPO = '" +
         kind.calculated_kind +
         "') X"
         " ON X.CHAVE = " +
         kind.calculated_key +
         " AND X.CD_PRODUTO_PAI = PC.CD_PRODUTO AND X.NREG_CHAVE = PC.NREG"
         " WHERE PR.TIPO_COMPOSICAO <> 'C'" +
         keys;
}

std::string component_lines(const RemainingKind& kind, const std::string& keys) {
  // A component's returned quantity is the line's returned units times the component's quantity
  // per unit. For example, 2 units returned of a product that uses 3 of the component gives 6.
  return " SELECT IV.CD_PRODUTO, PR.CD_PRODUTO_ORIGINAL, PR.NO_PRODUTO, IV.QTD_UTILIZADA "
         "QUANTIDADE, " +
         to_deliver(kind, "IVC.QTD_TOTAL", "(IVC.QTD * PC.QTD_DEVOLUCAO)", true) +
         ", (PC.QTD_DEVOLUCAO * IVC.QTD) QTD_DEVOLUCAO, " +
         unit_price_with_taxes("PC", "QUANTIDADE") +
         " VL_UNITARIO"
         " FROM " +
         kind.lines + ", PRODUTO PR, ITENS_PRODUCAO IV, PRODUCAO P, " + kind.document +
         ", ITENS_VENDA_COMPOSTO IVC"
         " WHERE PR.CD_PRODUTO = IV.CD_PRODUTO"
         " AND P.CD_PRODUCAO = IV.CD_PRODUCAO"
         " AND P.CD_PRODUCAO = PC.CD_PRODUCAO"
         " AND " +
         kind.document_tie +
         " AND PC.NREG = IVC.NREG_PECAS"
         " AND PR.CD_PRODUTO = IVC.CD_PRODUTO"
         " AND IVC.TIPO_VENDA = '" +
         kind.sale_kind + "'" + keys;
}

std::string remaining(const RemainingKind& kind, const std::string& simple_keys,
                      const std::string& component_keys) {
  // UNION drops identical rows. ROWNUM numbers the rows that pass the outer filter in the inner
  // order, by product name; the final sort is by product code. So CD_SEQUENCIA follows name order
  // while the rows arrive in code order. Only rows with something to deliver or returned are kept.
  return " SELECT ROWNUM CD_SEQUENCIA, X.* FROM (" + simple_lines(kind, simple_keys) + " UNION " +
         component_lines(kind, component_keys) +
         " ORDER BY 3) X"
         " WHERE ((X.QTD_ENTREGAR > 0) OR (X.QTD_DEVOLUCAO > 0))"
         " ORDER BY CD_PRODUTO ";
}

void fill_product(const RowView& row, transfer::THistorico_Itens_Produto& produto) {
  produto.FCd_Produto = row.text("CD_PRODUTO");
  produto.FCd_Produto_Original = row.text("CD_PRODUTO_ORIGINAL");
  produto.FNo_Produto = row.text("NO_PRODUTO");
  produto.FQuantidade = row.text("QUANTIDADE");
  produto.FQtd_Entregar = row.text("QTD_ENTREGAR");
  produto.FQtd_Devolucao = row.text("QTD_DEVOLUCAO");
  produto.FVl_Unitario = money_field(row.text("VL_UNITARIO"));
}

}  // namespace

std::string GetListaHistorico_Itens_statement(const std::string& tipo, const std::string& codigo,
                                              const std::string& sequencia) {
  if (tipo == kBudget.tipo) {
    // Both halves of a budget take the same code and sequence filter.
    const std::string keys = " AND PC.CD_ORCAMENTO = " + db::quoted(codigo) +
                             " AND PC.CD_SEQUENCIA_ORC = " + db::quoted(sequencia);
    return remaining(kBudget, keys, keys);
  }
  if (tipo == kCounterSale.tipo) {
    // Counter sales filter the simple lines on the line table and the components on the document
    // table. The tie V.NR_VENDA = PC.NR_VENDA makes both the same sale.
    return remaining(kCounterSale, " AND PC.NR_VENDA = " + db::quoted(codigo),
                     " AND V.NR_VENDA = " + db::quoted(codigo));
  }
  // Any other kind gets a statement that returns no rows, so its item list is empty.
  return "SELECT * FROM DUAL WHERE 1 = 2";
}

std::unique_ptr<transfer::TListaHistorico_Itens> GetListaHistorico_Itens(
    remote::CallContext& context, const std::string& /*vData*/, const std::string& /*vCd_Operador*/,
    const std::string& /*vCd_Cliente*/) {
  // The list is created only at the first document that is not a quotation, so with none the
  // result is null.
  std::unique_ptr<transfer::TListaHistorico_Itens> list;
  for (const SentDocuments::Document& document : sent_documents(context).documents()) {
    if (document.tipo == "Cotação") continue;
    if (!list) list = std::make_unique<transfer::TListaHistorico_Itens>();
    context.log("Tipo: " + document.tipo + " - Código: " + document.codigo);
    auto itens = std::make_unique<transfer::THistorico_Itens>();
    itens->FCodigo = document.codigo;
    itens->FTipo = document.tipo;
    itens->FCd_Cliente = document.cd_cliente;
    itens->FHistorico_Itens_Produto = query_elements<transfer::THistorico_Itens_Produto>(
        context,
        GetListaHistorico_Itens_statement(document.tipo, document.codigo, document.sequencia),
        fill_product);
    list->FListaHistorico_Itens.push_back(std::move(itens));
  }
  // Logged whether or not any document was sent.
  log_closing(context, {"", {}, "Atualização de histórico de itens de pedido"});
  return list;
}

}  // namespace services::sales
