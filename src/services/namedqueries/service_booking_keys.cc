/*
 * Builds the statements of the two on-line booking keys. The services statement lists the services
 * of a quotation that the asking operator is linked to through SERVICO_OPERADOR. Each row carries
 * flags telling whether this operator or another one has booked time on it. When the parameter
 * TRABALHA_APROPRIACAO_STATUS is "S", the quotation's status rules are appended. The equipment
 * statement picks a single row from the quotation's serial items for the customer and its
 * telephony equipment.
 */
#include "services/namedqueries/service_booking_keys.h"

#include "db/dialect.h"
#include "db/sql_values.h"

namespace services::namedqueries {
namespace {

// A service that drives the quotation's status needs an approved (or
// rejected) quotation; then the quotation is approved, or the operator has an
// open booking, or the service is free of any booking.
std::string status_condition(const std::string& operador, const StatementContext& context) {
  // This parameter is read only inside status_condition, so only when TRABALHA_APROPRIACAO_STATUS
  // is "S". Its value enters the text as a quoted literal.
  const std::string aprovado = db::quoted(context.parametro("PAR_APROVADO_COT"));
  // The first group is enclosed whole, so an approved-or-rejected quotation is required only when
  // the flag is 'S', and a flag of 'N' passes. A NULL flag makes both comparisons unknown, so the
  // row is left out here, although the last alternative below reads NULL as 'N'.
  return " AND ((S.AO_MUDA_STATUS_CONTROLE = 'S') AND (O.APROVADA_REPROVADA_POR IS NOT NULL)"
         " OR S.AO_MUDA_STATUS_CONTROLE = 'N')"
         " AND (EXISTS (SELECT 1 FROM STATUS_COTACAO_NEW SC WHERE SC.CD_COTACAO = O.CD_COTACAO"
         " AND SC.CD_STATUS = " +
         aprovado +
         ")"
         " OR EXISTS (SELECT 1 FROM APRO_SERV_ORC AO WHERE AO.NREG = SO.NREG"
         " AND AO.CD_OPERADOR = " +
         operador +
         " AND AO.AO_ENCERRADO = 'N' AND AO.TIPO = 'S')"
         " OR (NVL(S.AO_MUDA_STATUS_CONTROLE,'N') = 'N'"
         " AND NOT EXISTS (SELECT 1 FROM APRO_SERV_ORC AO WHERE AO.NREG = SO.NREG AND AO.TIPO = "
         "'S')))";
}

// Returns the inner query without ORDER BY, because the caller sorts and filters it. The LEFT JOIN
// to this operator's bookings of TIPO 'S' yields SERVICO_ENCERRADO 'N' when there is no booking
// yet. If the operator has several such bookings, the service appears once per booking.
std::string bookable_services(const NamedQueryRequest& request, const StatementContext& context) {
  // Quoted once and reused in four places, five with the status condition.
  const std::string operador = db::quoted(request.vOperador);
  // The hours as a number: Oracle's TO_CHAR(number) text ("1,5"), through the
  // dialect, as the stand-in's own TO_CHAR refuses numbers.
  std::string sql =
      "SELECT SO.NREG, SO.CD_COTACAO, SO.CD_SEQUENCIA, SO.CD_SERVICO, S.DS_SERVICO, O.CD_CLIENTE,"
      " NVL(TRIM(C.APELIDO), C.NO_CLIENTE||' '||C.SOBRENOME) NOME_CLIENTE,"
      " S.CD_INDICE, I.DS_INDICE, SO.QTD_HORAS,"
      " SUBSTR(DECODE(F_VERIFICA_PARAMETRO('AO_UTILIZA_HR_FRAC'), 'S', " +
      context.dialect.number_text("SO.QTD_HORAS") +
      ", F_FULLTIMETOSTR_TRIM(SO.QTD_HORAS)), 1, 8) QTD_HORAS_TRATADA,"
      " NVL(SO.OBSERVACAO, O.OBSERVACAO) OBSERVACAO,"
      " O.PLACA,"
      " NVL(AO.AO_ENCERRADO, 'N') SERVICO_ENCERRADO,"
      " CASE WHEN EXISTS (SELECT 1 FROM APRO_SERV_ORC OU WHERE OU.NREG = SO.NREG"
      " AND OU.CD_OPERADOR <> " +
      operador +
      " AND OU.TIPO = 'S') THEN 'S' ELSE 'N' END"
      " APROPRIADO_OUTRO_OPERADOR,"
      " CASE WHEN EXISTS (SELECT 1 FROM APRO_SERV_ORC ME WHERE ME.NREG = SO.NREG"
      " AND ME.CD_OPERADOR = " +
      operador +
      " AND ME.TIPO = 'S') THEN 'S' ELSE 'N' END"
      " APROPRIADO_MESMO_OPERADOR,"
      " NVL(TO_CHAR(SO.DT_PREVISAO,'DD/MM/YYYY'), " +
      context.dialect.date_in_text("O.PREVISAO_ENTREGA") +
      "||' '||TO_CHAR(O.HORARIO_ENTREGA,'HH24:MI:SS')) DATA_PREVISAO"
      " FROM SERVICOS_COTACAO_NEW SO INNER JOIN COTACAO_NEW O ON SO.CD_COTACAO = O.CD_COTACAO"
      " INNER JOIN CLIENTE C ON O.CD_CLIENTE = C.CD_CLIENTE"
      " INNER JOIN SERVICO S ON SO.CD_SERVICO = S.CD_SERVICO"
      " INNER JOIN INDICE I ON S.CD_INDICE = I.CD_INDICE"
      " INNER JOIN SERVICO_OPERADOR SSO ON SSO.CD_SERVICO = S.CD_SERVICO AND SSO.CD_OPERADOR = " +
      operador +
      " LEFT JOIN APRO_SERV_ORC AO ON AO.NREG = SO.NREG AND AO.CD_OPERADOR = " + operador +
      " AND AO.TIPO = 'S'"
      " WHERE O.AOENCERRAMENTO <> 'S'"
      " AND O.CD_COTACAO = " +
      db::quoted(request.vOutrasInformacoes);
  // Only the exact text "S" adds the status rules. Any other value leaves them out and skips
  // reading PAR_APROVADO_COT.
  if (context.parametro("TRABALHA_APROPRIACAO_STATUS") == "S")
    sql += status_condition(operador, context);
  // The status text opens with its own enclosed AND groups, so appending the cancellation test
  // after it keeps both as separate conditions.
  return sql + " AND O.AO_CANCELADO <> 'S'";
}

}  // namespace

std::string apropriacao_servico_online_statement(const NamedQueryRequest& request,
                                                 const StatementContext& context) {
  // The inner ORDER BY 1 sorts by SO.NREG. ROWNUM is given as rows pass this block's WHERE, so
  // LINHA runs 1, 2, 3 over the kept rows only, in NREG order.
  return "SELECT * FROM (SELECT ROWNUM LINHA, X.* FROM (" + bookable_services(request, context) +
         " ORDER BY 1) X  WHERE X.CD_CLIENTE IS NOT NULL AND X.SERVICO_ENCERRADO = 'N') Z";
}

// Yields at most one row, and none when the quotation has neither serial items for that customer
// nor a telephony link.
std::string apropriacao_servico_online_equipamento_statement(const NamedQueryRequest& request,
                                                             const StatementContext&) {
  // The quotation literal is used in both parts of the union, the customer literal only in the
  // serial-item part.
  const std::string cliente = db::quoted(request.vOutrasInformacoes);
  const std::string cotacao = db::quoted(request.vOutrasInformacoes2);
  // "WHERE ROWNUM = 1" limits the union before "ORDER BY" sorts it: the row
  // kept is whichever the database yields first, as the ERP has it.
  return "SELECT * FROM("
         "SELECT 0 SEQUENCIA, 'Patrimônio' DESC_TIPO, 'P' TIPO, N.CD_NUMERO_SERIE, MAR.DS_MARCA,"
         " M.DS_MODELO, I.DEFEITO, I.DETALHE, N.NREG,"
         " CAST(I.CD_ITENS_NUMERO_SERIE AS VARCHAR2(40)) CD_ITENS_NUMERO_SERIE"
         " FROM SERVICOS_INFORMADO_COTACAO_NEW N"
         " INNER JOIN ITENS_NUMERO_SERIE I ON N.NREG = I.CD_SERV_INFO_COT_NEW"
         " LEFT JOIN MODELOS M ON N.CD_MODELO = M.CD_MODELO"
         " LEFT JOIN MARCAS MAR ON N.CD_MARCA = MAR.CD_MARCA"
         " WHERE N.CD_CLIENTE = " +
         cliente + " AND I.CD_COTACAO = " + cotacao +
         " UNION"
         " SELECT 1 SEQUENCIA, 'Equipamento' DESC_TIPO, 'E' TIPO, NULL CD_NUMERO_SERIE,"
         " T.MARCA DS_MARCA, T.MODELO DS_MODELO, 'Não informado' DEFEITO, NULL DETALHE, T.NREG,"
         " 'Não informado' CD_ITENS_NUMERO_SERIE"
         " FROM COTACAO_NEW_TELEFONIA C, TELEFONIA T"
         " WHERE C.CD_COTACAO = " +
         cotacao +
         " AND C.NREG_TELEFONIA = T.NREG)"
         " WHERE ROWNUM = 1  ORDER BY SEQUENCIA ";
}

}  // namespace services::namedqueries
