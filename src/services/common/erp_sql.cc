/*
 * Composes SQL text fragments for the ERP's Oracle tables. Each function returns a piece that
 * callers concatenate into larger statements, and some build on each other: free_zone_tax wraps
 * piece_tax, which uses round_abnt, and the unit-price helpers use per_unit. Operator codes enter
 * only through db::quoted.
 */
#include "services/common/erp_sql.h"

#include "db/sql_values.h"

namespace services {

std::string round_abnt(std::string_view expression) {
  return "PCK_UTILITARIOS.F_ROUND_ABNT(" + std::string(expression) + ", 2, 'S')";
}

// DECODE maps a missing or 0 agency value to the unit price. For example, agency NULL with unit 12
// gives 12, and agency 15 gives 15.
std::string piece_price() {
  return "DECODE(NVL(PC.VL_INFO_AGENCIAMENTO, 0), 0, NVL(PC.VL_UNITARIO, 0), "
         "PC.VL_INFO_AGENCIAMENTO)";
}

std::string piece_tax(std::string_view column, std::string_view component_kind) {
  const std::string name(column);
  // The component kind is placed between quotes as given, so it must be a fixed text without
  // quotes.
  return "CASE WHEN PT.TIPO_COMPOSICAO <> 'C' THEN PC." + name + " ELSE (SELECT " +
         round_abnt("SUM(I." + name + ")") + " FROM ITENS_VENDA_COMPOSTO I WHERE I.TIPO_VENDA = '" +
         std::string(component_kind) + "' AND I.NREG_PECAS = PC.NREG) END";
}

std::string free_zone_tax(std::string_view column, std::string_view flag,
                          std::string_view component_kind) {
  return "CASE WHEN PC." + std::string(flag) + " = 'S' THEN " + piece_tax(column, component_kind) +
         " ELSE 0 END";
}

std::string per_unit(std::string_view amount, std::string_view quantity) {
  // For example, an amount of 10 over a quantity of 4 gives 2.5. Over 0, NULLIF yields NULL, the
  // division yields NULL, and NVL turns that into 0.
  return "NVL(" + std::string(amount) + " / NULLIF(" + std::string(quantity) + ", 0), 0)";
}

std::string unit_price_with_taxes(std::string_view line, std::string_view quantity) {
  const std::string alias(line);
  const std::string quantity_column = alias + "." + std::string(quantity);
  // The outer NVL covers the unit price being NULL after the inner NVLs. The tax terms are already
  // 0 at worst.
  return "NVL(NVL(" + alias + ".VL_UNITARIO_ACRESCIMO,0) + " +
         per_unit("NVL(" + alias + ".VL_IPI,0)", quantity_column) + " + " +
         per_unit("NVL(" + alias + ".VL_ICMS_SUB,0)", quantity_column) + ",0)";
}

std::string invoice_unit_price() {
  // For example, a unit price of 10 with a discount of 6 and a surcharge of 3 over a quantity of 3
  // gives 10 - 2 + 1 = 9.
  return "(NVL(INF.VL_UNITARIO,0) - " + per_unit("NVL(INF.DESCONTO,0)", "INF.QTD") + ") + " +
         per_unit("NVL(INF.VL_ACRESCIMO,0)", "INF.QTD");
}

std::string delivered_unit_price() {
  return "ROUND(NVL(NVL(IV.VL_UNITARIO_ACRESCIMO,0) + " + per_unit("NVL(I.VL_IPI,0)", "I.QTD") +
         " + " + per_unit("NVL(I.VL_ICMS_SUB,0)", "I.QTD") + ",0),4)";
}

std::string returned_unit_price() {
  return "ROUND(NVL(NVL(D.VL_UNITARIO,0) + NVL(D.VL_ACRESCIMO, 0) + " +
         per_unit("NVL(D.VL_IPI,0)", "D.QTD") + " + " + per_unit("NVL(D.VL_ICMS_SUB,0)", "D.QTD") +
         ",0),4)";
}

std::string operator_customers(std::string_view vCd_Operador) {
  return " SELECT C.CD_CLIENTE"
         " FROM CATEGORIA_COTACAO_ORCAMENTO CC,"
         " CLIENTE_CATEGORIA_OPERADOR  CO,"
         " OPERADOR                    O,"
         " CLIENTE                     C"
         " WHERE CC.CD_CATEGORIA = CO.CD_CATEGORIA"
         " AND CO.CD_OPERADOR  = O.CD_OPERADOR"
         " AND CO.CD_CLIENTE   = C.CD_CLIENTE"
         " AND O.CD_OPERADOR   = " +
         db::quoted(vCd_Operador) + " AND CO.AO_MOBILE    = 'S' ";
}

std::string operator_customers_and_walk_in(std::string_view vCd_Operador) {
  // UNION drops the walk-in customer when it is already one of the operator's own. The parameter's
  // text is made a number so it matches CD_CLIENTE.
  return operator_customers(vCd_Operador) +
         " UNION "
         " SELECT TO_NUMBER(NVL(F_VERIFICA_PARAMETRO('COD_CLIENTE_CONSUMIDOR'),0)) FROM DUAL ";
}

std::string operator_products_from(std::string_view vCd_Operador) {
  // The fragment starts with " FROM" and ends in a join condition, so callers put their SELECT
  // list before it and " AND ..." filters after it.
  return " FROM PRODUTO P, GRUPO_MOBILE M, PRODUTO_ESTOQUE E, OPERADOR O, GRUPO G"
         " WHERE P.CD_GRUPO        = M.CD_GRUPO"
         " AND M.CD_OPERADOR     = " +
         db::quoted(vCd_Operador) +
         " AND E.CD_ESTOQUE      = O.CD_ESTOQUE"
         " AND E.CD_PRODUTO      = P.CD_PRODUTO"
         " AND M.CD_OPERADOR     = O.CD_OPERADOR"
         " AND M.CD_GRUPO        = G.CD_GRUPO";
}

}  // namespace services
