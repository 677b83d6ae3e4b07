/*
 * Statement builders for five RetornaSelect keys: two schedule filters, open inventories,
 * inventory items and the device's own search text. All share the KeyStatement signature so the
 * catalog can call them alike. Only inventario_statement consults the context, for the dialect's
 * date-to-text conversion. Only the last one reads the request. The catalog appends vWhere to
 * every result, so these statements are written to accept a clause added after them.
 */
#include "services/namedqueries/agenda_inventory_keys.h"

#include "db/dialect.h"

namespace services::namedqueries {

std::string agenda_residuo_statement(const NamedQueryRequest&, const StatementContext&) {
  // The trailing blank keeps an appended vWhere such as "AND ..." from running into the closing
  // quote of 'S'.
  return "SELECT * FROM V_AGENDAMENTO_MOBILE WHERE TIPO = 'S' ";
}

std::string agenda_reciclado_statement(const NamedQueryRequest&, const StatementContext&) {
  return "SELECT * FROM V_AGENDAMENTO_MOBILE WHERE TIPO = 'R' ";
}

std::string inventario_statement(const NamedQueryRequest&, const StatementContext& context) {
  // LINHA1 to LINHA3 are ready-made display lines. The inventory date goes through the dialect so
  // its text form matches the session's database.
  return "SELECT I.NR_INVENTARIO, I.DT_INVENTARIO, I.CD_ESTOQUE, E.DESCRICAO,"
         " 'Inventário: '||NR_INVENTARIO LINHA1,"
         " 'Estoque: '||DESCRICAO LINHA2,"
         " 'Data: '||" +
         context.dialect.date_in_text("DT_INVENTARIO") +
         " LINHA3"
         " FROM INVENTARIO_ESTOQUE I"
         " INNER JOIN ESTOQUE E ON I.CD_ESTOQUE = E.CD_ESTOQUE"
         " WHERE I.DT_ENCERRAMENTO IS NULL"
         " AND I.DT_CANCELAMENTO IS NULL"
         " AND I.STATUS = 'A'"
         " AND EXISTS (SELECT 1 FROM ITENS_INVENTARIO_ESTOQUE IT WHERE IT.NR_INVENTARIO = "
         "I.NR_INVENTARIO)"
         " ORDER BY I.NR_INVENTARIO ";
}

std::string itens_inventario_statement(const NamedQueryRequest&, const StatementContext&) {
  // LINHA1 is text in both branches: a DECODE whose first result is a number
  // would make Oracle read the "code / original" text as a number.
  return "SELECT CASE WHEN P.CD_PRODUTO_ORIGINAL IS NULL THEN '' || P.CD_PRODUTO"
         " ELSE P.CD_PRODUTO || ' / ' || P.CD_PRODUTO_ORIGINAL END LINHA1,"
         " I.NREG, I.NR_INVENTARIO, I.CD_PRODUTO, P.CD_PRODUTO_ORIGINAL,"
         " P.NO_PRODUTO DESCRICAO,"
         " NVL(I.QTD_CONTADA, 0) QTD_CONFERIDA,"
         " PP.DS_PLANO_CONTAS DSPLANO_CONTAS,"
         " SUBSTR(PCK_VENDA.F_PRODUTO_ENDERECO_EMPRESA(P.CD_PRODUTO, IE.CD_ESTOQUE), 1,25) "
         "DSENDERECO,"
         " G.DS_GRUPO DSGRUPO,"
         " PCK_MOBILE.F_RETORNA_FABRICANTE(P.CD_PRODUTO) DSFABRICANTE"
         " FROM ITENS_INVENTARIO_ESTOQUE I"
         " INNER JOIN PRODUTO P ON I.CD_PRODUTO = P.CD_PRODUTO"
         " INNER JOIN PLANO_CONTAS_PRODUTO PP ON P.CD_PLANO_CONTAS_PRODUTO = "
         "PP.CD_PLANO_CONTAS_PRODUTO"
         " INNER JOIN GRUPO G ON P.CD_GRUPO = G.CD_GRUPO"
         " INNER JOIN INVENTARIO_ESTOQUE IE ON I.NR_INVENTARIO = IE.NR_INVENTARIO"
         " WHERE I.NR_INVENTARIO IS NOT NULL ";
}

std::string pesquisa_campo_dinamico_venda_statement(const NamedQueryRequest& request,
                                                    const StatementContext&) {
  // The device's text is returned unchanged. The catalog then appends vWhere, so the device
  // supplies the whole statement.
  return request.vOutrasInformacoes;
}

}  // namespace services::namedqueries
