// The statements of RetornaSelect as text, without a database: the frame's
// rules, the ERP's Oracle text of each key, what the stand-in gets instead,
// and which parameters a key reads.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "db/database_error.h"
#include "db/dialect.h"
#include "services/namedqueries/device_sql_guard.h"
#include "services/namedqueries/named_query_catalog.h"

namespace services::namedqueries {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// The two dialects every statement test renders against; both are shared read-only by all tests
// here, with kOracle expected to give the ERP's own text and kStandIn the forms checked in
// DialectFragmentsAreTheErpsOnOracle.
const db::Dialect kOracle(db::Dialect::Kind::Oracle);
const db::Dialect kStandIn(db::Dialect::Kind::StandIn);

using Values = std::map<std::string, std::string>;

// Parameters as a table; remembers which were read.
class Parameters {
 public:
  // With no values, every key reads as the empty string, so a statement sees an absent parameter
  // and a parameter set to "" alike.
  explicit Parameters(std::map<std::string, std::string> values = {})
      : values_(std::move(values)) {}
  // The context's lookup captures `this`, so this Parameters object must outlive every use of the
  // context; statement() keeps it alive for only the one retorna_select_statement call.
  StatementContext context(const db::Dialect& dialect) {
    return {dialect, [this](const std::string& key) {
              // Recorded before the lookup, so a key that is missing still counts as read; a key
              // read twice appears twice, and the tests compare read() with exact vectors, so they
              // check both which keys are read and how often.
              read_.push_back(key);
              auto found = values_.find(key);
              // A missing key yields "" rather than an error, e.g. no AO_TIPO_CONTROLE_RESTAURANTE
              // entry behaves like {"AO_TIPO_CONTROLE_RESTAURANTE", ""}.
              return found == values_.end() ? std::string() : found->second;
            }};
  }
  const std::vector<std::string>& read() const { return read_; }

 private:
  std::map<std::string, std::string> values_;
  std::vector<std::string> read_;
};

// Runs with_null_rule before building, so fields sent as the exact text "NULL" are emptied as the
// first test shows; the tests that call retorna_select_statement directly skip that step.
std::string statement(const NamedQueryRequest& request, const db::Dialect& dialect = kOracle,
                      std::map<std::string, std::string> parameters = {}) {
  Parameters table(std::move(parameters));
  return retorna_select_statement(with_null_rule(request), table.context(dialect));
}

// The four trailing fields are "" rather than "NULL", so they are already empty whether or not the
// null rule runs.
NamedQueryRequest key(const std::string& vTipo, const std::string& vWhere = "") {
  return {vTipo, vWhere, "", "", "", ""};
}

// Only the exact upper-case "NULL" is emptied: "null", "Null" and "NULL " with its trailing blank
// pass through, and vTipo is never changed, so a key of "NULL" is later just an unknown key.
TEST(NamedQueryRequest, OnlyTheExactTextNullEmptiesTheFiveValues) {
  const NamedQueryRequest request =
      with_null_rule({"NULL", "NULL", "null", "NULL ", "NULL", "Null"});
  EXPECT_EQ(request.vTipo, "NULL") << "the key keeps its text";
  EXPECT_EQ(request.vWhere, "");
  EXPECT_EQ(request.vOperador, "null");
  EXPECT_EQ(request.vOutrasInformacoes, "NULL ");
  EXPECT_EQ(request.vOutrasInformacoes2, "");
  EXPECT_EQ(request.vOutrasInformacoes3, "Null");
}

// An unknown key makes vWhere the whole statement; a known key's text ends in a blank and vWhere
// is concatenated after it unchanged. vWhere "NULL" is emptied by the null rule, while "null"
// survives and is appended literally, and "AGENDA_RESIDUO " with a trailing blank is unknown, so
// with an empty vWhere the statement is "".
TEST(NamedQueryFrame, TheKeyIsMatchedExactlyAndVWhereFollowsAsSent) {
  struct Case {
    const char* what;
    NamedQueryRequest request;
    std::string statement;
  };
  const std::string agenda = "SELECT * FROM V_AGENDAMENTO_MOBILE WHERE TIPO = 'S' ";
  const Case cases[] = {
      {"vWhere NULL appends nothing", key("AGENDA_RESIDUO", "NULL"), agenda},
      {"vWhere null is appended", key("AGENDA_RESIDUO", "null"), agenda + "null"},
      {"clause with its own blank", key("AGENDA_RESIDUO", " AND X = 1"), agenda + " AND X = 1"},
      {"recyclables", key("AGENDA_RECICLADO"),
       "SELECT * FROM V_AGENDAMENTO_MOBILE WHERE TIPO = 'R' "},
      {"lower-case key is unknown", key("agenda_residuo", "SELECT 1 FROM DUAL"),
       "SELECT 1 FROM DUAL"},
      {"NULL key is unknown", key("NULL", "SELECT 2 FROM DUAL"), "SELECT 2 FROM DUAL"},
      {"blank after the key", key("AGENDA_RESIDUO ", ""), ""},
      {"unknown key, no vWhere", key("QUALQUER"), ""},
      {"free statement",
       {"PESQUISA_CAMPO_DINAMICO_VENDA", " ORDER BY 1", "", "SELECT A FROM T", "", ""},
       "SELECT A FROM T ORDER BY 1"},
      {"free statement NULL", {"PESQUISA_CAMPO_DINAMICO_VENDA", "", "", "NULL", "", ""}, ""},
  };
  // Each case's description goes into the failure message, so a failing row is named.
  for (const Case& c : cases) EXPECT_EQ(statement(c.request), c.statement) << c.what;
  EXPECT_THAT(statement(key("AGENDA_RESIDUO", " AND X = 1")), HasSubstr("'S'  AND X = 1"))
      << "two blanks: the statement's and the clause's";
}

// The catalog's order is compared, not just its membership, so inserting or moving a key breaks
// this test.
TEST(NamedQueryFrame, TheNineteenKeysInTheirOrder) {
  const std::vector<std::string> expected = {"AGENDA_RESIDUO",
                                             "AGENDA_RECICLADO",
                                             "HISTORICO_PEDIDO_CLIENTE",
                                             "HISTORICO_PEDIDO_OPERADOR",
                                             "HISTORICO_PEDIDO_OPERADOR_ITENS",
                                             "HISTORICO_PEDIDO_OPERADOR_ITENS_DEVOLVIDO",
                                             "HISTORICO_PEDIDO_OPERADOR_ITENS_RESTANTE",
                                             "IMPOSTO_PEDIDO_COTACAO",
                                             "INVENTARIO",
                                             "ITENS_INVENTARIO",
                                             "DASHBOARD_META_OPERADOR_TOTAL",
                                             "DASHBOARD_META_OPERADOR_CATEGORIA",
                                             "DASHBOARD_META_OPERADOR_ACOMPANHAMENTO",
                                             "PESQUISA_CAMPO_DINAMICO_VENDA",
                                             "CONSUMO_COMANDA",
                                             "CONSUMO_COMANDA_TOTAL",
                                             "PARAMETRO_VL_COUVERT",
                                             "APROPRIACAO_SERVICO_ONLINE",
                                             "APROPRIACAO_SERVICO_ONLINE_EQUIPAMENTO"};
  std::vector<std::string> keys;
  for (const NamedQueryKey& k : named_query_keys()) keys.emplace_back(k.name);
  EXPECT_EQ(keys, expected);
}

// A request that reaches every key's main variant.
NamedQueryRequest full_request(std::string_view vTipo) {
  // Defaults: vOperador "1", a DD/MM/YYYY date in vOutrasInformacoes (it reappears inside TO_DATE
  // in the Oracle text), "ENCERRADO" in vOutrasInformacoes2 and "0" in vOutrasInformacoes3.
  NamedQueryRequest request{std::string(vTipo), "", "1", "15/06/2026", "ENCERRADO", "0"};
  // This key throws InvalidSqlValue on an unknown kind text, so it needs one of the exact kinds;
  // with invoice "0" the as-ordered rows are chosen, which reads no parameter.
  if (vTipo == "HISTORICO_PEDIDO_OPERADOR_ITENS") request.vOutrasInformacoes = "Venda balcão";
  // Both the DEVOLVIDO and RESTANTE keys match; they get the exact text "Orçamento", order 19301
  // and "1", which reach the budget branch instead of the empty FROM DUAL WHERE 1 = 2 that other
  // kind texts give.
  if (vTipo.find("ITENS_DEVOLVIDO") != std::string_view::npos ||
      vTipo.find("ITENS_RESTANTE") != std::string_view::npos) {
    request = {std::string(vTipo), "", "", "Orçamento", "19301", "1"};
  }
  // The free-statement key runs vOutrasInformacoes as its statement, so it needs a query the guard
  // accepts.
  if (vTipo == "PESQUISA_CAMPO_DINAMICO_VENDA") request.vOutrasInformacoes = "SELECT 1 FROM DUAL";
  return request;
}

// Our own statements are plain queries: the device SQL check never refuses
// them, in either dialect, whatever a quoted value holds.
TEST(NamedQueryStatements, EveryKeyIsOneQueryThatTheGuardAccepts) {
  // Every key in both dialects; the two parameter values pick the open-pad join for consumption
  // ("C") and the status branch of the booking query ("S"), so those variants are checked too.
  for (const db::Dialect* dialect : {&kOracle, &kStandIn}) {
    for (const NamedQueryKey& k : named_query_keys()) {
      NamedQueryRequest request = full_request(k.name);
      // A quote, a semicolon and a DELETE in a value: unless the value stays inside a quoted
      // literal with its quote doubled, the guard sees ';' and refuses.
      request.vOperador = "1'; DELETE FROM PARAMETRO; --";
      // A quote followed by INTO, which the guard refuses outside a literal; e.g. "0" becomes "0'
      // INTO x" and must still end up inside one literal.
      if (k.name != "PESQUISA_CAMPO_DINAMICO_VENDA") request.vOutrasInformacoes2 += "' INTO x";
      const std::string sql =
          statement(request, *dialect,
                    {{"AO_TIPO_CONTROLE_RESTAURANTE", "C"}, {"TRABALHA_APROPRIACAO_STATUS", "S"}});
      // nullopt means the guard found nothing to refuse; the full SQL goes into the message to
      // show where a refusal came from.
      EXPECT_EQ(device_sql_refusal(sql), std::nullopt) << k.name << ": " << sql;
      // "(+)" is Oracle's old outer-join marker; no key's text in either dialect may contain it.
      EXPECT_THAT(sql, Not(HasSubstr("(+)"))) << k.name;
    }
  }
}

// The Oracle text keeps the ERP's own constructs; the stand-in gets forms it
// can run.
TEST(NamedQueryStatements, DialectFragmentsAreTheErpsOnOracle) {
  // For each key, fragments that must appear in the Oracle text and fragments that must appear in
  // the kStandIn text of the same request.
  struct Case {
    const char* key;
    std::vector<std::string> oracle;
    std::vector<std::string> standin;
  };
  const Case cases[] = {
      {"INVENTARIO",
       {"'Data: '||DT_INVENTARIO LINHA3"},
       {"'Data: '||TO_CHAR(DT_INVENTARIO, 'DD/MM/RR') LINHA3"}},
      {"CONSUMO_COMANDA",
       {"'R$ ' || TO_CHAR(X.VL_UNITARIO, 'FM999G999G990D90') || ' x ' ||TO_CHAR(X.QUANTIDADE) || ' "
        "= R$ ' ||"
        "TO_CHAR(X.VL_TOTAL, 'FM999G999G990D90')",
        "ELSE 'Qtde: ' || TO_CHAR(X.QUANTIDADE) || ' - Cortesia' END TOTAL",
        "INITCAP(X.NO_PRODUTO) PRODUTO"},
       {"FORMAT(X.VL_UNITARIO, 2, 'de_DE')",
        "'Qtde: ' || TO_CHAR_NUMBER(X.QUANTIDADE) || ' - Cortesia'"}},
      {"CONSUMO_COMANDA_TOTAL",
       {"'Total: R$ '||TO_CHAR(SUM(X.VL_TOTAL), 'FM999G999G990D90') TOTAL"},
       {"FORMAT(SUM(X.VL_TOTAL), 2, 'de_DE')"}},
      {"PARAMETRO_VL_COUVERT",
       {"SELECT 'R$'||TO_CHAR(VALOR, 'FM999G999G990D90') VALOR FROM PARAMETRO WHERE CHAVE = "
        "'VL_COUVERT'"},
       {"SELECT 'R$'||FORMAT(VALOR, 2, 'de_DE') VALOR"}},
      {"HISTORICO_PEDIDO_CLIENTE",
       {"TRUNC(IA.DT_ENCERRAMENTO) >= TRUNC(SYSDATE - "
        "F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_HISTORICO_PEDIDOS'))",
        "Z.DATA || ' - Total: R$ ' || TO_CHAR(Z.VALOR) || ' - Dev: R$ ' || "
        "TO_CHAR(ROUND(Z.VL_DEVOLUCAO, 4))",
        "' - Saldo: R$ ' || TO_CHAR(Z.VL_PRODUTO - Z.VL_CONFERIDO) DESC_LINHA1",
        "ROW_NUMBER() OVER(PARTITION BY A.CD_CLIENTE ORDER BY A.CODIGO DESC) LINHA",
        "ROW_NUMBER() OVER(PARTITION BY IA.CD_CLIENTE ORDER BY IA.CD_COTACAO DESC) LINHA",
        "NVL(INITCAP(S.DESCRICAO), 'Sem Status') STATUS"},
       {"TRUNC((SYSDATE - INTERVAL (F_VERIFICA_PARAMETRO('QUANTIDADE_DIA_HISTORICO_PEDIDOS')) "
        "DAY))",
        "TO_CHAR(Z.DATA, 'DD/MM/RR') || ' - Total: R$ ' || TO_CHAR_NUMBER(Z.VALOR)"}},
      {"HISTORICO_PEDIDO_OPERADOR",
       {"TO_CHAR(X.VL_PRODUTO - X.VL_CONFERIDO, 'FM999G999G990D90') DESC_LINHA1",
        "TO_CHAR(ROUND(X.VL_DEVOLUCAO, 4), 'FM999G999G990D90') DESC_LINHA2",
        "(SELECT DT_INICIAL FROM PERIODO_COMPETENCIA WHERE TO_DATE('15/06/2026', 'DD/MM/RRRR') "
        "BETWEEN "
        "DT_INICIAL AND DT_FINAL)"},
       {"FORMAT(X.VL_PRODUTO - X.VL_CONFERIDO, 2, 'de_DE')"}},
      {"HISTORICO_PEDIDO_OPERADOR_ITENS",
       {"TO_CHAR(X.VL_UNITARIO, 'FM999G999G990D90') DESC_VALOR",
        "'Qtde: ' || TO_CHAR(X.QUANTIDADE) || ' - Vl. Unitário R$ '",
        "THEN 'Qtde devolvido: ' || TO_CHAR(X.QTD_DEVOLUCAO) ELSE '' END",
        "NVL(NVL(P.VL_UNITARIO_ACRESCIMO,0) + NVL(NVL(P.VL_IPI,0) / NULLIF(P.QTD_PRODUTO, 0), 0) + "
        "NVL(NVL(P.VL_ICMS_SUB,0) / NULLIF(P.QTD_PRODUTO, 0), 0),0) VL_UNITARIO"},
       {"FORMAT(X.VL_TOTAL, 2, 'de_DE')"}},
      {"HISTORICO_PEDIDO_OPERADOR_ITENS_RESTANTE",
       {"TO_CHAR(YZ.VL_UNITARIO, 'FM999G999G990D90') DESC_VALOR",
        "'Qtde: ' || TO_CHAR(YZ.QTD_ENTREGAR) || ' - Vl. Unitário R$ '",
        "LEFT JOIN CATEGORIA_COTACAO_ORCAMENTO CP ON PC.CD_PROD_CATEG_COT_ORC = CP.CD_CATEGORIA"},
       {"FORMAT(YZ.VL_UNITARIO, 2, 'de_DE')"}},
      {"DASHBOARD_META_OPERADOR_ACOMPANHAMENTO",
       {"TRUNC(A.DT_ENCERRAMENTO) >= TRUNC((LAST_DAY(ADD_MONTHS(SYSDATE, -4)) + 1))",
        "PCK_UTILITARIOS.F_META_OPERADOR_TOTAL(1,TO_DATE('15/'||X.MES||'/'||X.ANO, 'DD/MM/RRRR')) "
        "VL_META",
        "F_REMOVE_CARACTERES_ESPECIAIS2(TRIM(TO_CHAR(TO_DATE(X.MES, 'MM'), 'MONTH'))) MES"},
       {"TRUNC(((LAST_DAY(ADD_MONTHS(SYSDATE, -4)) + INTERVAL (1) DAY)))"}},
      {"APROPRIACAO_SERVICO_ONLINE",
       {"NVL(TO_CHAR(SO.DT_PREVISAO,'DD/MM/YYYY'), O.PREVISAO_ENTREGA||' "
        "'||TO_CHAR(O.HORARIO_ENTREGA,'HH24:MI:SS'))",
        "SUBSTR(DECODE(F_VERIFICA_PARAMETRO('AO_UTILIZA_HR_FRAC'), 'S', TO_CHAR(SO.QTD_HORAS), "
        "F_FULLTIMETOSTR_TRIM(SO.QTD_HORAS)), 1, 8) QTD_HORAS_TRATADA"},
       {"TO_CHAR(O.PREVISAO_ENTREGA, 'DD/MM/RR')||' '", "'S', TO_CHAR_NUMBER(SO.QTD_HORAS),"}},
  };
  // Both texts come from full_request with no parameters, so parameter-driven keys take the branch
  // for empty values.
  for (const Case& c : cases) {
    const std::string oracle = statement(full_request(c.key), kOracle);
    const std::string standin = statement(full_request(c.key), kStandIn);
    for (const std::string& fragment : c.oracle) EXPECT_THAT(oracle, HasSubstr(fragment)) << c.key;
    for (const std::string& fragment : c.standin)
      EXPECT_THAT(standin, HasSubstr(fragment)) << c.key;
    // These four checks hold for every case: the Oracle text contains none of the kStandIn forms
    // (INTERVAL, FORMAT(, TO_CHAR_NUMBER), and the kStandIn text never keeps Oracle's number
    // format mask.
    EXPECT_THAT(oracle, Not(HasSubstr("INTERVAL"))) << c.key;
    EXPECT_THAT(oracle, Not(HasSubstr("FORMAT("))) << c.key;
    EXPECT_THAT(oracle, Not(HasSubstr("TO_CHAR_NUMBER"))) << c.key;
    EXPECT_THAT(standin, Not(HasSubstr("FM999G999G990D90"))) << c.key;
  }
}

// Where each statement ends decides what an appended clause continues.
TEST(NamedQueryStatements, EachKeyEndsWhereItsClauseContinues) {
  // Endings are exact, trailing blanks included, because a vWhere is appended right after them;
  // e.g. after " ) YZ WHERE YZ.QTD_DEVOLUCAO > 0 " a clause such as "AND YZ.X = 1" extends that
  // WHERE, while after ") Z" a clause has to start with its own WHERE.
  const std::pair<const char*, const char*> endings[] = {
      {"HISTORICO_PEDIDO_CLIENTE", " WHERE X.LINHA IS NOT NULL) Z"},
      {"HISTORICO_PEDIDO_OPERADOR", " ) X "},
      {"HISTORICO_PEDIDO_OPERADOR_ITENS", ") X"},
      {"HISTORICO_PEDIDO_OPERADOR_ITENS_DEVOLVIDO", " ) YZ WHERE YZ.QTD_DEVOLUCAO > 0 "},
      {"HISTORICO_PEDIDO_OPERADOR_ITENS_RESTANTE", " ) YZ WHERE YZ.QTD_ENTREGAR > 0 "},
      {"IMPOSTO_PEDIDO_COTACAO", "PC.CD_PRODUTO = PT.CD_PRODUTO) "},
      {"INVENTARIO", "ORDER BY I.NR_INVENTARIO "},
      {"ITENS_INVENTARIO", "WHERE I.NR_INVENTARIO IS NOT NULL "},
      {"DASHBOARD_META_OPERADOR_TOTAL", ") X "},
      {"DASHBOARD_META_OPERADOR_CATEGORIA",
       "GROUP BY X.CD_CATEGORIA, X.DS_CATEGORIA ORDER BY X.DS_CATEGORIA "},
      {"DASHBOARD_META_OPERADOR_ACOMPANHAMENTO", "GROUP BY X.MES, X.ANO ORDER BY X.ANO, X.MES "},
      {"CONSUMO_COMANDA", " AND CD_OPERADOR_EXCLUSAO IS NULL) X  ORDER BY X.DT_LANCAMENTO DESC"},
      {"CONSUMO_COMANDA_TOTAL", " AND CD_OPERADOR_EXCLUSAO IS NULL) X "},
      {"APROPRIACAO_SERVICO_ONLINE",
       " AND O.AO_CANCELADO <> 'S' ORDER BY 1) X  WHERE X.CD_CLIENTE IS NOT NULL AND "
       "X.SERVICO_ENCERRADO = 'N') Z"},
      {"APROPRIACAO_SERVICO_ONLINE_EQUIPAMENTO", " WHERE ROWNUM = 1  ORDER BY SEQUENCIA "},
  };
  // The default kOracle dialect and no parameters, so APROPRIACAO_SERVICO_ONLINE takes its plain
  // branch here.
  for (const auto& [name, ending] : endings) {
    EXPECT_THAT(statement(full_request(name)), EndsWith(ending)) << name;
  }
}

// A quote in a value is doubled inside a quoted literal: 1' OR '1'='1 becomes '1'' OR ''1''=''1',
// both in the WHERE clause and as the function's first argument.
TEST(NamedQueryStatements, ValuesEnterQuoted) {
  NamedQueryRequest request = full_request("DASHBOARD_META_OPERADOR_TOTAL");
  request.vOperador = "1' OR '1'='1";
  const std::string sql = statement(request);
  EXPECT_THAT(sql, HasSubstr("C.CD_OPERADOR = '1'' OR ''1''=''1'"));
  EXPECT_THAT(
      sql,
      HasSubstr("F_META_OPERADOR_TOTAL('1'' OR ''1''=''1', TO_DATE('15/06/2026', 'DD/MM/RRRR'))"));
}

// The dashboards keep the ERP's arithmetic: UNION of the parts, freight over
// the item rows, and operator 1's goal in the monthly view.
TEST(NamedQueryStatements, DashboardsKeepTheErpsArithmetic) {
  // Checks on the total query: plain UNION (no ALL), so equal rows of the parts collapse; freight
  // summed from ORCAMENTO; parameters through a CROSS JOIN; the invoice through a LEFT JOIN; and a
  // returned-quantity ratio guarded by NULLIF against division by zero.
  const std::string total = statement(full_request("DASHBOARD_META_OPERADOR_TOTAL"));
  EXPECT_THAT(total, Not(HasSubstr("UNION ALL")));
  EXPECT_THAT(total, HasSubstr("SUM(A.VL_FRETE) VL_FRETE FROM ORCAMENTO A"));
  EXPECT_THAT(total, HasSubstr("CROSS JOIN PARAMETROS H"));
  EXPECT_THAT(total, HasSubstr("LEFT JOIN NOTA_FISCAL NF ON NF.NR_DA_NOTA = A.NR_NOTA"));
  EXPECT_THAT(
      total,
      HasSubstr(
          "NVL(NVL(D.QTD_PRODUTO - D.QTD_DEVOLUCAO, 1) / NULLIF(NVL(D.QTD_PRODUTO, 1), 0), 0)"));
  // Operator 7 filters the rows as C.CD_OPERADOR = '7', yet the goal call is
  // F_META_OPERADOR_TOTAL(1, ...), fixed to operator 1 whatever vOperador holds.
  const std::string monthly =
      statement({"DASHBOARD_META_OPERADOR_ACOMPANHAMENTO", "", "7", "", "", ""});
  EXPECT_THAT(monthly, HasSubstr("F_META_OPERADOR_TOTAL(1,"));
  EXPECT_THAT(monthly, HasSubstr("C.CD_OPERADOR = '7'"));
}

// Only the exact upper-case "M" selects lines by table (L.CD_LOCAL_REST); "C", "" and lower-case
// "m" all take the open-pad join through COMANDA D, with "42" from vOutrasInformacoes as the table
// or pad number.
TEST(NamedQueryParameters, ConsumptionSelectsByTableOnlyForM) {
  struct Case {
    const char* value;
    bool by_table;
  };
  for (const Case& c : {Case{"M", true}, Case{"C", false}, Case{"", false}, Case{"m", false}}) {
    Parameters parameters(Values{{"AO_TIPO_CONTROLE_RESTAURANTE", c.value}});
    // No field is "NULL", so calling without with_null_rule changes nothing here.
    const std::string sql = retorna_select_statement({"CONSUMO_COMANDA", "", "", "42", "", ""},
                                                     parameters.context(kOracle));
    if (c.by_table) {
      EXPECT_THAT(sql,
                  HasSubstr(" WHERE L.CD_LOCAL_REST = '42' AND CD_OPERADOR_EXCLUSAO IS NULL) X "))
          << c.value;
      EXPECT_THAT(sql, Not(HasSubstr("COMANDA D"))) << c.value;
    } else {
      EXPECT_THAT(
          sql,
          HasSubstr(" JOIN COMANDA D ON (D.CD_COMANDA = L.CD_COMANDA AND D.DT_ENCERRAMENTO IS NULL)"
                    " WHERE D.NR_COMANDA = '42' AND CD_OPERADOR_EXCLUSAO IS NULL) X "))
          << c.value;
    }
    // Exactly one read of the one parameter per statement, whatever its value.
    EXPECT_EQ(parameters.read(), std::vector<std::string>{"AO_TIPO_CONTROLE_RESTAURANTE"});
  }
}

// PAR_APROVADO_COT is read only when TRABALHA_APROPRIACAO_STATUS is "S", and its value enters
// quoted, as SC.CD_STATUS = '5'; with "N" only the first key is read and STATUS_COTACAO_NEW never
// appears.
TEST(NamedQueryParameters, ApprovedStatusIsReadOnlyWhenBookingDependsOnStatus) {
  const NamedQueryRequest request{"APROPRIACAO_SERVICO_ONLINE", "", "1", "19851", "", ""};
  Parameters without(Values{{"TRABALHA_APROPRIACAO_STATUS", "N"}, {"PAR_APROVADO_COT", "5"}});
  const std::string plain = retorna_select_statement(request, without.context(kOracle));
  EXPECT_EQ(without.read(), std::vector<std::string>{"TRABALHA_APROPRIACAO_STATUS"});
  EXPECT_THAT(plain, Not(HasSubstr("STATUS_COTACAO_NEW")));
  EXPECT_THAT(plain, HasSubstr("O.CD_COTACAO = '19851' AND O.AO_CANCELADO <> 'S'"));

  Parameters with(Values{{"TRABALHA_APROPRIACAO_STATUS", "S"}, {"PAR_APROVADO_COT", "5"}});
  const std::string status = retorna_select_statement(request, with.context(kOracle));
  EXPECT_EQ(with.read(),
            (std::vector<std::string>{"TRABALHA_APROPRIACAO_STATUS", "PAR_APROVADO_COT"}));
  EXPECT_THAT(status, HasSubstr("SC.CD_STATUS = '5'"));
  EXPECT_THAT(
      status,
      HasSubstr(" AND ((S.AO_MUDA_STATUS_CONTROLE = 'S') AND (O.APROVADA_REPROVADA_POR IS NOT NULL)"
                " OR S.AO_MUDA_STATUS_CONTROLE = 'N')"));
  // The status branch adds conditions in the middle but leaves the statement's ending unchanged,
  // so an appended clause still continues after ") Z".
  EXPECT_THAT(status, EndsWith("IS NOT NULL AND X.SERVICO_ENCERRADO = 'N') Z"));
}

// The kind goes in vOutrasInformacoes, order 77 in vOutrasInformacoes2 and the invoice in
// vOutrasInformacoes3. Invoices "0" and "-3" both give the as-ordered rows without reading any
// parameter; "12" and " 12 " go through the invoice or deliveries and read
// AO_UTILIZA_INTEGRACAO_DURVO, and " 12 " is accepted yet quoted exactly as sent.
TEST(NamedQueryParameters, OrderItemsChooseTheirRowsByInvoiceKindAndIntegration) {
  struct Case {
    const char* what;
    std::string kind;
    std::string invoice;
    std::string durvo;
    std::vector<std::string> fragments;
    std::vector<std::string> read;
  };
  const Case cases[] = {
      {"budget as ordered",
       "Orçamento",
       "0",
       "S",
       {"FROM PECAS_ORCAMENTO P,", "AND P.CD_ORCAMENTO = '77'"},
       {}},
      {"quotation as ordered",
       "Cotação",
       "0",
       "",
       {"FROM PECAS_COTACAO P,", "0 QTD_DEVOLUCAO", "P.CD_COTACAO = '77'"},
       {}},
      {"sale as ordered",
       "Venda balcão",
       "-3",
       "",
       {"FROM ITENS_VENDA_BALCAO P,", "P.QTD_PRODUTO QUANTIDADE"},
       {}},
      {"sale invoiced",
       "Venda balcão",
       " 12 ",
       "N",
       {"FROM ITENS_NOTA_FISCAL INF, PRODUTO P", "INF.NR_DA_NOTA = ' 12 '", " UNION ",
        " AND D.TIPO = 'V' "},
       {"AO_UTILIZA_INTEGRACAO_DURVO"}},
      {"budget through deliveries",
       "Orçamento",
       "12",
       "S",
       {"FROM ITENS_LOGISTICA I, LOGISTICA L, PECAS_ORCAMENTO IV", "L.TIPO_VENDA = 'O'",
        "C.TIPO = 'ORC'", " AND D.TIPO = 'O' "},
       {"AO_UTILIZA_INTEGRACAO_DURVO"}},
      {"quotation invoiced with the integration",
       "Cotação",
       "12",
       "S",
       {"FROM ITENS_NOTA_FISCAL INF", "D.CHAVE_ORI = '77' AND D.CHAVE_ORI NOT IN"},
       {"AO_UTILIZA_INTEGRACAO_DURVO"}},
  };
  // Only the integration parameter is given; in the invoiced cases its value decides the rows: a
  // budget with "S" goes through deliveries (ITENS_LOGISTICA), a quotation with "S" through the
  // invoice with D.CHAVE_ORI, a sale with "N" through the invoice plus a UNION of returns.
  for (const Case& c : cases) {
    Parameters parameters(Values{{"AO_UTILIZA_INTEGRACAO_DURVO", c.durvo}});
    const std::string sql = retorna_select_statement(
        {"HISTORICO_PEDIDO_OPERADOR_ITENS", "", "", c.kind, "77", c.invoice},
        parameters.context(kOracle));
    for (const std::string& fragment : c.fragments) EXPECT_THAT(sql, HasSubstr(fragment)) << c.what;
    EXPECT_EQ(parameters.read(), c.read) << c.what;
    // Whatever the variant, the kind text is also returned quoted as the TIPO column.
    EXPECT_THAT(sql, HasSubstr("'" + c.kind + "' TIPO")) << c.what;
  }
}

// The invoice must read as an integer: "", "abc", "1.5" and "NULL" (which the null rule turns into
// "") all throw InvalidSqlValue, as do kind texts outside the exact three, lower-case "venda"
// included.
TEST(NamedQueryParameters, OrderItemsRefuseAnInvoiceThatIsNoIntegerAndAnUnknownKind) {
  for (const char* invoice : {"", "abc", "1.5", "NULL"}) {
    EXPECT_THROW(
        statement({"HISTORICO_PEDIDO_OPERADOR_ITENS", "", "", "Venda balcão", "1", invoice}),
        db::InvalidSqlValue)
        << invoice;
  }
  for (const char* kind : {"", "Xis", "venda"}) {
    EXPECT_THROW(statement({"HISTORICO_PEDIDO_OPERADOR_ITENS", "", "", kind, "1", "0"}),
                 db::InvalidSqlValue)
        << kind;
  }
}

// For the remaining-items key an unmatched kind does not throw; "Venda balcão" with a lower-case
// b, "orçamento", "" and even "Cotação" all give an always-empty FROM DUAL WHERE 1 = 2. Counter
// sales need "Venda Balcão" with a capital B, as the DEVOLVIDO check shows.
TEST(NamedQueryParameters, BalancesKnowOnlyTheExactKindTexts) {
  for (const char* kind : {"Venda balcão", "orçamento", "", "Cotação"}) {
    const std::string sql =
        statement({"HISTORICO_PEDIDO_OPERADOR_ITENS_RESTANTE", "", "", kind, "1", "1"});
    EXPECT_THAT(sql, HasSubstr("FROM DUAL WHERE 1 = 2")) << kind;
  }
  EXPECT_THAT(
      statement({"HISTORICO_PEDIDO_OPERADOR_ITENS_DEVOLVIDO", "", "", "Venda Balcão", "9", "1"}),
      HasSubstr("FROM ITENS_VENDA_BALCAO PC"));
}

}  // namespace
}  // namespace services::namedqueries
