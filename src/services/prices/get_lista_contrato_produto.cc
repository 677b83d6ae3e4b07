/*
 * Sends the contract items of the operator's customers as TContratoProduto rows through
 * download_list. The statement is a UNION of one SELECT per item kind and contract kind, eight in
 * all. Each SELECT is limited to the operator's customers and to contracts in force today, and for
 * products and services it drops inactive ones. The result is sorted by its second column, the
 * contract's NREG.
 */
#include "db/sql_values.h"
#include "services/common/erp_sql.h"
#include "services/common/list_download.h"
#include "services/prices/prices_methods.h"

namespace services::prices {

namespace {

// One contract kind: its tables, how its items reach the customer, and the
// customer column.
struct ContractKind {
  const char* letter;  // TIPO_CONTRATO
  // The qualified customer column: taken from the contract itself for "C", and for "P" from
  // CLIENTE through its standard contract.
  const char* customer;
  const char* from;
};

// One item kind: the joined catalogue table and the test the item meets.
struct ItemKind {
  const char* letter;  // TIPO_ITEM
  const char* join;
  const char* condition;
};

const ContractKind kContractKinds[] = {
    {"C", "C.CD_CLIENTE",
     " FROM ITENS_CONTRATO_CLIENTE I"
     " INNER JOIN CONTRATO_CLIENTE C ON I.CD_CONTRATO = C.NREG"},
    {"P", "CL.CD_CLIENTE",
     " FROM ITENS_CONTRATO_PADRAO I"
     " INNER JOIN CONTRATO_PADRAO C ON I.CD_CONTRATO = C.NREG"
     " INNER JOIN CLIENTE CL ON CL.NREG_CONTRATO_PADRAO = C.NREG"},
};

// Products and services are outer-joined, so an item whose product or
// service no longer exists is still sent; an inactive one is not.
const ItemKind kItemKinds[] = {
    {"P",
     " LEFT JOIN PRODUTO P ON CAST(I.CD_ITEM AS VARCHAR2(40)) = CAST(P.CD_PRODUTO AS VARCHAR2(40))",
     " AND NVL(P.ATIVO, 'S') = 'S'"},
    {"S",
     " LEFT JOIN SERVICO P ON CAST(I.CD_ITEM AS VARCHAR2(40)) = CAST(P.CD_SERVICO AS VARCHAR2(40))",
     " AND NVL(P.ATIVO, 'S') = 'S'"},
    {"L", " LEFT JOIN PLANO_CONTAS_PRODUTO P ON I.CD_ITEM = P.CD_PLANO_CONTAS_PRODUTO", ""},
    {"G", " INNER JOIN GRUPO G ON I.CD_ITEM = G.CD_GRUPO", ""},
};

// `customers` is placed inside IN (...). A contract counts when DATA_INI is today or earlier and
// DATA_FIM is empty, today or later.
std::string contract_items(const ContractKind& contract, const ItemKind& item,
                           const std::string& customers) {
  return std::string(" SELECT '") + item.letter +
         "' TIPO_ITEM, C.NREG, I.CD_ITEM, I.FORMA_VL,"
         " NVL(I.VALOR, 0) VALOR, C.AO_PERMITE_ALTERACAO_PED, " +
         contract.customer + " CD_CLIENTE, '" + contract.letter + "' TIPO_CONTRATO" +
         contract.from + item.join + " WHERE I.TIPO_ITEM = '" + item.letter +
         "'"
         " AND " +
         contract.customer + " IN (" + customers +
         ")"
         " AND C.DATA_INI <= TRUNC(SYSDATE)"
         " AND NVL(C.DATA_FIM, TRUNC(SYSDATE)) >= TRUNC(SYSDATE)" +
         item.condition;
}

std::string contrato_line(const RowView& row) {
  return "Obtendo Contrato - Cliente: " + row.text("CD_CLIENTE") +
         " - Item: " + row.text("CD_ITEM");
}

// Every column is copied as text. VALOR is already 0 when empty, through NVL, and CD_ITEM goes to
// FCd_Produto whatever the item kind.
void fill_contrato(const RowView& row, transfer::TContratoProduto& contrato) {
  contrato.FTipo_Item = row.text("TIPO_ITEM");
  contrato.FNreg = row.text("NREG");
  contrato.FCd_Produto = row.text("CD_ITEM");
  contrato.FForma_Vl = row.text("FORMA_VL");
  contrato.FValor = row.text("VALOR");
  contrato.FAlteraValor = row.text("AO_PERMITE_ALTERACAO_PED");
  contrato.FCd_Cliente = row.text("CD_CLIENTE");
  contrato.FTp_Contrato = row.text("TIPO_CONTRATO");
}

}  // namespace

std::string GetListaContratoProduto_statement(const std::string& vCd_Operador) {
  const std::string customers = operator_customers(vCd_Operador);
  std::string sql;
  // Item kinds form the outer loop, so the parts run P with C, P with P, S with C and so on. "
  // UNION " goes before every part but the first.
  for (const ItemKind& item : kItemKinds) {
    for (const ContractKind& contract : kContractKinds) {
      if (!sql.empty()) sql += " UNION ";
      sql += contract_items(contract, item, customers);
    }
  }
  return sql + " ORDER BY 2 ";
}

// vData is not used. Paging by vTipo, vInicio and vFim is passed on to download_list.
std::unique_ptr<transfer::TListaContratoProduto> GetListaContratoProduto(
    remote::CallContext& context, const std::string& /*vData*/, const std::string& vCd_Operador,
    const std::string& vTipo, int vInicio, int vFim) {
  return download_list<transfer::TListaContratoProduto>(
      context, {vTipo, vInicio, vFim},
      {GetListaContratoProduto_statement(vCd_Operador), "TIPO_ITEM"},
      {"contrato", contrato_line, "Contratos"}, fill_contrato);
}

}  // namespace services::prices
