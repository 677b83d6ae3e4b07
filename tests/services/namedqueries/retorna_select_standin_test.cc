// RetornaSelect on the stand-in: what the devices' screens rely on, the
// check of the SQL a device sends, and the settings of the reply.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dataset_reader.h"
#include "db/connection.h"
#include "db/database_error.h"
#include "services/namedqueries/retorna_select.h"
#include "support/fake_call_context.h"

namespace services::namedqueries {
namespace {

using dataset_test::ReadTable;
using dataset_test::ReadValue;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// Each test gets its own FakeCallContext and connection; the destructor undoes the rows a test
// inserted and the parameters it changed.
class RetornaSelectTest : public ::testing::Test {
 protected:
  ~RetornaSelectTest() override {
    // Undo statements run in the order their inserts were made, before any parameter is restored.
    for (const std::string& sql : cleanup_) connection().execute(sql);
    // Restored from the last change to the first, so for a key set twice the final write is the
    // value saved by the first call, i.e. the one from before the test.
    for (auto it = saved_parameters_.rbegin(); it != saved_parameters_.rend(); ++it) {
      connection().execute("DELETE FROM PARAMETRO WHERE CHAVE = ?", {it->first});
      // nullopt means the key was absent before the test, so deleting it is the whole restore.
      if (it->second) {
        connection().execute("INSERT INTO PARAMETRO (CHAVE, VALOR) VALUES (?, ?)",
                             {it->first, *it->second});
      }
    }
  }

  db::Connection& connection() { return context_.connection(); }

  // The JsonText arrives in blocks; joined, they give the whole reply text for the reader.
  std::string reply(const NamedQueryRequest& request, const NamedQueryOptions& options = {}) {
    remote::JsonText json = retorna_select(context_, request, options);
    std::string text;
    for (std::string_view block : json.text.blocks) text += block;
    return text;
  }

  ReadTable rows_of(const NamedQueryRequest& request) {
    return dataset_test::read_container(reply(request)).storage.table;
  }

  // The column `name` of every row.
  static std::vector<ReadValue> column(const ReadTable& table, const std::string& name) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      if (table.columns[i].name != name) continue;
      std::vector<ReadValue> values;
      for (const auto& row : table.rows) values.push_back(row[i]);
      return values;
    }
    ADD_FAILURE() << "no column " << name;
    return {};
  }
  static std::vector<std::string> texts(const ReadTable& table, const std::string& name) {
    std::vector<std::string> values;
    // A SQL NULL shows as "<NULL>", so it can't pass for an empty text.
    for (const ReadValue& value : column(table, name)) values.push_back(value.value_or("<NULL>"));
    return values;
  }

  // First column of the first row; the query must return at least one row.
  std::string scalar(const std::string& sql) { return connection().query(sql).row(0).text(0); }

  // Sets (or, with nullopt, removes) an ERP parameter until the test ends.
  void set_parameter(const std::string& key, const std::optional<std::string>& value) {
    // The value from before the call is saved on every call, so repeated calls stack and the
    // destructor unwinds them in reverse.
    db::ResultSet current =
        connection().query("SELECT VALOR FROM PARAMETRO WHERE CHAVE = ?", {key});
    saved_parameters_.emplace_back(
        key, current.empty() ? std::nullopt : std::optional<std::string>(current.row(0).text(0)));
    connection().execute("DELETE FROM PARAMETRO WHERE CHAVE = ?", {key});
    if (value)
      connection().execute("INSERT INTO PARAMETRO (CHAVE, VALOR) VALUES (?, ?)", {key, *value});
  }

  // Runs `sql` now and `undo` when the test ends.
  void insert(const std::string& sql, const std::string& undo) {
    connection().execute(sql);
    cleanup_.push_back(undo);
  }

  // Today's date as DD/MM/YYYY text, the form the statements read with TO_DATE(..., 'DD/MM/RRRR').
  std::string today() { return scalar("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL"); }

  test_support::FakeCallContext context_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_parameters_;
  std::vector<std::string> cleanup_;
};

// ---- The SQL a device sends ---------------------------------------------

TEST_F(RetornaSelectTest, StatementsThatAreNotOneQueryAreRefusedAndNothingRuns) {
  // Value and row count in one text, so a changed value and a deleted row both alter it.
  const std::string couvert =
      "SELECT VALOR || COUNT(*) FROM PARAMETRO WHERE CHAVE = 'VL_COUVERT' GROUP BY VALOR";
  const std::string before = scalar(couvert);
  struct Case {
    NamedQueryRequest request;
    const char* refusal;
  };
  // Each case pairs a request with a piece of the refusal message: anything not starting with
  // SELECT or WITH, a ';' anywhere (an appended vWhere included), INTO in either form, FOR UPDATE,
  // and an empty statement, whether from the free-statement key or from an unknown key with no
  // vWhere.
  const Case cases[] = {
      {{"SQL", "UPDATE PARAMETRO SET VALOR = 'x' WHERE CHAVE = 'VL_COUVERT'", "", "", "", ""},
       "SELECT ou WITH"},
      {{"SQL", "DELETE FROM PARAMETRO WHERE CHAVE = 'VL_COUVERT'", "", "", "", ""},
       "SELECT ou WITH"},
      {{"SQL", "BEGIN DELETE FROM PARAMETRO WHERE CHAVE = 'VL_COUVERT'; END;", "", "", "", ""},
       "SELECT ou WITH"},
      {{"SQL", "SELECT 1 FROM DUAL; DELETE FROM PARAMETRO WHERE CHAVE = 'VL_COUVERT'", "", "", "",
        ""},
       "';'"},
      {{"PESQUISA_CAMPO_DINAMICO_VENDA", "", "", "SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", "", ""},
       "';'"},
      {{"AGENDA_RESIDUO", " AND 1 = 1; DELETE FROM PARAMETRO WHERE CHAVE = 'VL_COUVERT'", "", "",
        "", ""},
       "';'"},
      {{"SQL", "SELECT VALOR INTO OUTFILE '/tmp/vl_couvert.txt' FROM PARAMETRO", "", "", "", ""},
       "INTO"},
      {{"PESQUISA_CAMPO_DINAMICO_VENDA", "", "", "SELECT VALOR INTO @v FROM PARAMETRO", "", ""},
       "INTO"},
      {{"SQL", "SELECT VALOR FROM PARAMETRO WHERE CHAVE = 'VL_COUVERT' FOR UPDATE", "", "", "", ""},
       "FOR UPDATE"},
      {{"PESQUISA_CAMPO_DINAMICO_VENDA", "", "", "", "", ""}, "SELECT ou WITH"},
      {{"QUALQUER", "", "", "", "", ""}, "SELECT ou WITH"},
  };
  for (const Case& c : cases) {
    // Cleared per case, so the log check sees only this call's lines.
    context_.clear_lines();
    try {
      reply(c.request);
      ADD_FAILURE() << "not refused: " << c.request.vWhere << c.request.vOutrasInformacoes;
    } catch (const db::InvalidSqlValue& refused) {
      EXPECT_THAT(refused.what(), StartsWith("Comando recusado")) << c.request.vWhere;
      EXPECT_THAT(refused.what(), HasSubstr(c.refusal)) << c.request.vWhere;
    }
    EXPECT_THAT(context_.lines(), ElementsAre("RetornaSelect - " + c.request.vTipo))
        << "the key is logged before the check";
  }
  // Nothing ran, and no transaction was left open by a refused call.
  EXPECT_EQ(scalar(couvert), before);
  EXPECT_FALSE(connection().in_transaction());
}

// A one-second limit against a five-second sleep; the error is DatabaseError, and the next call on
// the same connection still answers.
TEST_F(RetornaSelectTest, AStatementPastTheTimeLimitIsStopped) {
  NamedQueryOptions options;
  options.statement_time_limit = std::chrono::seconds(1);
  EXPECT_THROW(
      reply({"PESQUISA_CAMPO_DINAMICO_VENDA", "", "", "SELECT SLEEP(5) AS S FROM DUAL", "", ""},
            options),
      db::DatabaseError);
  EXPECT_EQ(texts(rows_of({"PARAMETRO_VL_COUVERT", "", "", "", "", ""}), "VALOR"),
            std::vector<std::string>{"R$12,50"})
      << "the connection serves the next call";
}

// NEXTVAL passes the guard's checks, yet advancing the sequence is refused by the read-only
// transaction, which is closed afterwards.
TEST_F(RetornaSelectTest, AWriteHiddenInAQueryFailsInTheReadOnlyTransaction) {
  const std::string next = "SELECT SEQ_EXEMPLO.NEXTVAL AS N FROM DUAL";
  EXPECT_THROW(reply({"PESQUISA_CAMPO_DINAMICO_VENDA", "", "", next, "", ""}), db::DatabaseError);
  EXPECT_FALSE(connection().in_transaction());
}

// ---- The frame --------------------------------------------------------------

TEST_F(RetornaSelectTest, TheAppendedClauseContinuesTheStatementAsSent) {
  // "NULL" is emptied, so the agenda text runs as it is and returns both rows.
  EXPECT_THAT(texts(rows_of({"AGENDA_RESIDUO", "NULL", "", "", "", ""}), "CD_AGENDAMENTO"),
              ElementsAre("19001", "19002"));
  EXPECT_THAT(texts(rows_of({"AGENDA_RESIDUO", " AND CD_CLIENTE = 19002", "", "", "", ""}),
                    "CD_AGENDAMENTO"),
              ElementsAre("19002"));
  EXPECT_THROW(reply({"AGENDA_RESIDUO", "null", "", "", "", ""}), db::DatabaseError)
      << "lower-case null is appended: \"... TIPO = 'S' null\"";
  EXPECT_THAT(
      texts(rows_of({"agenda_residuo", "SELECT CHAVE FROM PARAMETRO WHERE CHAVE = 'VL_COUVERT'", "",
                     "", "", ""}),
            "CHAVE"),
      ElementsAre("VL_COUVERT"))
      << "an unknown key runs the clause as its statement";
}

// Envelope variant and storage version come from the options and show in the reply; the dataset
// name stays "QSQL".
TEST_F(RetornaSelectTest, TheReplyFollowsTheEnvelopeAndVersionSettings) {
  NamedQueryOptions options;
  options.container.envelope = dataset::EnvelopeVariant::kStringBuilder;
  options.container.storage.version = 10;
  const dataset_test::ReadContainer container =
      dataset_test::read_container(reply({"PARAMETRO_VL_COUVERT", "", "", "", "", ""}, options));
  EXPECT_EQ(container.variant, dataset_test::ReadVariant::kStringBuilder);
  EXPECT_EQ(container.storage.version, 10);
  EXPECT_EQ(container.dataset_name, "QSQL");
  ASSERT_EQ(container.storage.table.rows.size(), 1u);
  EXPECT_EQ(container.storage.table.rows[0][0], "R$12,50");
}

// ---- Restaurant ---------------------------------------------------------------

TEST_F(RetornaSelectTest, ConsumptionByTableOrByOpenPadFollowsTheParameter) {
  struct Case {
    std::optional<std::string> control;
    std::string table_or_pad;
  };
  // The same lines come back by table 5 under "M" and by pad 42 under "C" or with no parameter at
  // all.
  for (const Case& c : {Case{"M", "5"}, Case{"C", "42"}, Case{std::nullopt, "42"}}) {
    set_parameter("AO_TIPO_CONTROLE_RESTAURANTE", c.control);
    const ReadTable lines = rows_of({"CONSUMO_COMANDA", "", "", c.table_or_pad, "", ""});
    // Newest first; the courtesy juice is listed at no charge; the deleted one is not.
    EXPECT_THAT(texts(lines, "PRODUTO"), ElementsAre("Suco De Laranja", "Filé À Parmegiana"))
        << c.control.value_or("<none>");
    EXPECT_THAT(texts(lines, "TOTAL"),
                ElementsAre("Qtde: 1 - Cortesia", "R$ 45,50 x 2 = R$ 91,00"));
    EXPECT_THAT(texts(rows_of({"CONSUMO_COMANDA_TOTAL", "", "", c.table_or_pad, "", ""}), "TOTAL"),
                ElementsAre("Total: R$ 91,00"));
  }
  set_parameter("AO_TIPO_CONTROLE_RESTAURANTE", "M");
  // Under "M" the 42 is looked up as a table number, and no table has it.
  EXPECT_TRUE(rows_of({"CONSUMO_COMANDA", "", "", "42", "", ""}).rows.empty()) << "42 is no table";
}

// ---- Order history -------------------------------------------------------------

TEST_F(RetornaSelectTest, CustomerHistoryKeepsTheFiveGreatestOfEachKind) {
  // Operator 19 in vOperador, client 19001 in vOutrasInformacoes.
  const ReadTable history = rows_of({"HISTORICO_PEDIDO_CLIENTE", "", "19", "19001", "", ""});
  std::vector<std::string> sales, budgets, quotations;
  const std::vector<std::string> kinds = texts(history, "TIPO");
  const std::vector<std::string> codes = texts(history, "CODIGO");
  // Rows are split by the TIPO text; a text that is neither of the first two is counted as a
  // quotation.
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    (kinds[i] == "Venda balcão" ? sales
     : kinds[i] == "Orçamento"  ? budgets
                                : quotations)
        .push_back(codes[i]);
  }
  // Sorted because only the set of five is asserted, not the order.
  std::sort(sales.begin(), sales.end());
  EXPECT_THAT(sales, ElementsAre("19203", "19204", "19205", "19206", "19207"))
      << "7 closed sales in the window, 19208 had a return: the five greatest";
  EXPECT_THAT(budgets, ElementsAre("19301", "19301"))
      << "sequence 1, and 2 through its invoiced delivery";
  std::sort(quotations.begin(), quotations.end());
  EXPECT_THAT(quotations, ElementsAre("19401", "19402")) << "19403 became a budget";

  // The clause filters the outer alias Z, which is where this statement ends.
  const ReadTable invoiced =
      rows_of({"HISTORICO_PEDIDO_CLIENTE", " WHERE Z.CODIGO = 19207", "19", "19001", "", ""});
  EXPECT_THAT(texts(invoiced, "NR_NOTA"), ElementsAre("19701")) << "the delivery's invoice";
  EXPECT_THAT(texts(invoiced, "DESC_LINHA3")[0], StartsWith("NF: 19701 - "));
  EXPECT_THAT(texts(invoiced, "DESC_LINHA4"),
              ElementsAre("Transp: Logística  - Histórico: Sem histórico"))
      << "the delivery's carrier, its name cut to 10 characters";

  const ReadTable observed =
      rows_of({"HISTORICO_PEDIDO_CLIENTE", " WHERE Z.CODIGO = 19203", "19", "NULL", "", ""});
  EXPECT_THAT(texts(observed, "DESC_LINHA4"),
              ElementsAre("Transp: Logística  - Histórico: Entregar pela manhã"))
      << "the newest observation";
  // Operator 2 gets no rows for this client.
  EXPECT_TRUE(rows_of({"HISTORICO_PEDIDO_CLIENTE", "", "2", "19001", "", ""}).rows.empty())
      << "not in Bruno's portfolio";
}

TEST_F(RetornaSelectTest, OperatorHistoryListsClosedOrOpenOrdersAndTheOpenQuotations) {
  // Operator 19, today's date and the situation in vOutrasInformacoes2; codes are sorted and
  // deduplicated because one order can give several rows.
  auto codes = [&](const std::string& situation) {
    std::vector<std::string> list =
        texts(rows_of({"HISTORICO_PEDIDO_OPERADOR", "", "19", today(), situation, ""}), "CODIGO");
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
  };
  // "NULL" is emptied and lists the closed orders, as "" and "ENCERRADO" do; "ABERTO" gives open
  // orders, and the open quotations 19401 and 19402 appear in both lists.
  EXPECT_THAT(codes("NULL"), ElementsAre("19201", "19202", "19203", "19204", "19205", "19206",
                                         "19207", "19212", "19301", "19401", "19402"));
  EXPECT_EQ(codes(""), codes("ENCERRADO"));
  EXPECT_THAT(codes("ABERTO"), ElementsAre("19211", "19302", "19401", "19402"));
}

TEST_F(RetornaSelectTest, OrderItemsAsOrderedAsInvoicedAndThroughDeliveries) {
  // Invoice "0" gives the quotation as ordered: four lines, each with returned quantity 0 and a
  // returned text that is NULL or "".
  const ReadTable quoted =
      rows_of({"HISTORICO_PEDIDO_OPERADOR_ITENS", "", "", "Cotação", "501", "0"});
  EXPECT_EQ(quoted.rows.size(), 4u);
  for (const ReadValue& returned : column(quoted, "QTD_DEVOLUCAO")) EXPECT_EQ(returned, "0");
  for (const ReadValue& text : column(quoted, "DESC_DEVOLVIDO")) EXPECT_EQ(text.value_or(""), "");

  set_parameter("AO_UTILIZA_INTEGRACAO_DURVO", "N");
  const ReadTable invoiced =
      rows_of({"HISTORICO_PEDIDO_OPERADOR_ITENS", "", "", "Venda balcão", "19207", "19701"});
  EXPECT_THAT(
      texts(invoiced, "DESC_VALOR"),
      UnorderedElementsAre("Qtde: 1 - Vl. Unitário R$ 53,00", "Qtde: 3 - Vl. Unitário R$ 51,00"))
      << "the returned unit, then the invoice line (52 - 6/3 + 3/3)";
  EXPECT_THAT(texts(invoiced, "DESC_DEVOLVIDO"),
              ElementsAre("Qtde devolvido: 1", "Qtde devolvido: 1"));

  // With the parameter at "S", the same sale and invoice give the totals with taxes.
  set_parameter("AO_UTILIZA_INTEGRACAO_DURVO", "S");
  const ReadTable delivered =
      rows_of({"HISTORICO_PEDIDO_OPERADOR_ITENS", "", "", "Venda balcão", "19207", "19701"});
  EXPECT_THAT(
      texts(delivered, "DESC_VALOR_TOTAL"),
      UnorderedElementsAre("Total com impostos - R$ 53,00", "Total com impostos - R$ 156,00"));

  // Unlike a refusal by the guard, the bad invoice number throws before the key is logged, so the
  // log stays empty.
  context_.clear_lines();
  EXPECT_THROW(reply({"HISTORICO_PEDIDO_OPERADOR_ITENS", "", "", "Venda balcão", "19207", ""}),
               db::InvalidSqlValue);
  EXPECT_TRUE(context_.lines().empty()) << "the invoice number fails before the log line";
}

TEST_F(RetornaSelectTest, ReturnedAndRemainingItemsOfABudgetAndACounterSale) {
  // Order 19301, sequence 1.
  const ReadTable remaining =
      rows_of({"HISTORICO_PEDIDO_OPERADOR_ITENS_RESTANTE", "", "", "Orçamento", "19301", "1"});
  EXPECT_THAT(texts(remaining, "NO_PRODUTO"),
              ElementsAre("Cimento CP II 50 kg - Corte: 4,5", "Vaso sanitário"))
      << "the tube and the sink were conferred whole";
  // Numbers joined into a text read as in an Oracle session: no trailing zeros.
  EXPECT_THAT(texts(remaining, "DESC_VALOR"),
              ElementsAre("Qtde: 1 - Vl. Unitário R$ 39,90", "Qtde: 1 - Vl. Unitário R$ 890,00"));
  // The raw quantity column uses a decimal point, while the joined text uses the session's comma.
  EXPECT_THAT(texts(remaining, "QUANTIDADE"), ElementsAre("4.5", "1"))
      << "the calculated quantity counts";

  const ReadTable returned =
      rows_of({"HISTORICO_PEDIDO_OPERADOR_ITENS_DEVOLVIDO", "", "", "Orçamento", "19301", "1"});
  EXPECT_THAT(texts(returned, "DESC_CODIGO"), ElementsAre("Código: 19101"));

  // The kind is matched case-sensitively: "Venda balcão" selects nothing, "Venda Balcão" the
  // counter sale.
  EXPECT_TRUE(
      rows_of({"HISTORICO_PEDIDO_OPERADOR_ITENS_RESTANTE", "", "", "Venda balcão", "19201", ""})
          .rows.empty())
      << "only \"Venda Balcão\" selects counter sales";
  const ReadTable sale =
      rows_of({"HISTORICO_PEDIDO_OPERADOR_ITENS_RESTANTE", "", "", "Venda Balcão", "19201", ""});
  EXPECT_THAT(texts(sale, "DESC_VALOR"), ElementsAre("Qtde: 3 - Vl. Unitário R$ 41,40"))
      << "4 sold, 1 returned; the line of quantity 0 has nothing to deliver";
}

TEST_F(RetornaSelectTest, QuotationTotalWithItsTaxes) {
  const ReadTable taxes = rows_of({"IMPOSTO_PEDIDO_COTACAO", "", "", "501", "", ""});
  // The existing comment's sum: 2673.50 + 140.00 + 45.90 + 37.85 + 125.67 − 7.00 = 3015.92; the
  // other two values are IPI and ICMS-ST alone.
  ASSERT_EQ(taxes.rows.size(), 1u);
  // Pieces with surcharge less discount 2673.50, services 140.00, freight
  // 45.90, ICMS-ST 37.85 and IPI 125.67 (the kit's from its components),
  // less the free-zone ICMS 7.00.
  EXPECT_THAT(taxes.rows[0], ElementsAre("3015.92", "125.67", "37.85"));
}

// ---- Sales dashboard -------------------------------------------------------------

TEST_F(RetornaSelectTest, DashboardTotalsCountEachItemsFreightAndOnlyTheOperatorsCompanies) {
  // Operator 19 today: sales 1209.50 + 100.00 + 276.00 = 1585.5, without trailing zeros.
  const ReadTable total = rows_of({"DASHBOARD_META_OPERADOR_TOTAL", "", "19", today(), "", ""});
  // Budget items 1209.50 + services 100.00 + counter-sale items 276.00; the
  // 999.00 sale of company 3 is left out. Freight: budget 19301/1 (10) over
  // its three item rows, sale 19201 (10) over its two.
  ASSERT_EQ(total.rows.size(), 1u);
  // Freight counts once per item row: 10 × 3 + 10 × 2 = 50; the goal is 10000.
  EXPECT_THAT(total.rows[0], ElementsAre("1585.5", "50", "10000"));

  const ReadTable categories =
      rows_of({"DASHBOARD_META_OPERADOR_CATEGORIA", "", "19", today(), "", ""});
  // The categories add up to the total (77.8 + 1507.7 = 1585.5) and so do their goals (4000 + 6000
  // = 10000).
  EXPECT_THAT(texts(categories, "DS_CATEGORIA"), ElementsAre("Consumo próprio", "Revenda"));
  EXPECT_THAT(texts(categories, "TOTAL_VENDA"), ElementsAre("77.8", "1507.7"));
  EXPECT_THAT(texts(categories, "VL_META"), ElementsAre("4000", "6000"));
}

TEST_F(RetornaSelectTest, AnOperatorWithoutSalesGetsZeroAgainstTheGoalAndNoCategory) {
  // Operator 2 still gets one row, with zero sales, zero freight and a goal of 5000, but no
  // category rows.
  const ReadTable total = rows_of({"DASHBOARD_META_OPERADOR_TOTAL", "", "2", today(), "", ""});
  ASSERT_EQ(total.rows.size(), 1u);
  EXPECT_THAT(total.rows[0], ElementsAre("0", "0", "5000"));
  EXPECT_TRUE(
      rows_of({"DASHBOARD_META_OPERADOR_CATEGORIA", "", "2", today(), "", ""}).rows.empty());
}

TEST_F(RetornaSelectTest, MonthlyDashboardCoversTheLastFourMonthsInOrder) {
  const ReadTable months =
      rows_of({"DASHBOARD_META_OPERADOR_ACOMPANHAMENTO", "", "19", "", "", ""});
  const std::string two_months_ago = scalar(
      "SELECT F_REMOVE_CARACTERES_ESPECIAIS2(TRIM(TO_CHAR(ADD_MONTHS(SYSDATE, -2), 'MONTH'))) FROM "
      "DUAL");
  const std::string this_month =
      scalar("SELECT F_REMOVE_CARACTERES_ESPECIAIS2(TRIM(TO_CHAR(SYSDATE, 'MONTH'))) FROM DUAL");
  EXPECT_THAT(texts(months, "MES"), ElementsAre(two_months_ago, this_month))
      << "the sale of five months ago is out of the window";
  // This month's 1585.5 equals the daily dashboard's total, since both sets of sales fall in the
  // current month.
  EXPECT_THAT(texts(months, "TOTAL_VENDA"), ElementsAre("180", "1585.5"));
  EXPECT_THAT(texts(months, "VL_META"), ElementsAre("7500", "7500"))
      << "operator 1's monthly goal, not Rita's 10,000";
}

// Carla (operator 3) sells one budget item and one counter-sale item of the
// same value on the same day: the parts are combined with UNION, so the
// equal rows count once; her monthly goal is operator 1's.
TEST_F(RetornaSelectTest, DashboardsKeepTheErpsUnionAndOperatorOnesMonthlyGoal) {
  // Operator 3 gets a budget item and a counter-sale item, both 100 in category 1 and closed
  // today; each insert registers its DELETE for cleanup.
  insert(
      "INSERT INTO ORCAMENTO (CD_ORCAMENTO, CD_SEQUENCIA, ID, CD_CLIENTE, CD_OPERADOR_REALIZACAO, "
      "CD_CATEGORIA,"
      " VL_FRETE, AO_CANCELADO, AOENCERRAMENTO, DT_ENCERRAMENTO)"
      " VALUES (19991, 1, 1, 19001, 3, 1, 0, 'N', 'S', SYSDATE)",
      "DELETE FROM ORCAMENTO WHERE CD_ORCAMENTO = 19991");
  insert(
      "INSERT INTO PECAS_ORCAMENTO (NREG, CD_ORCAMENTO, CD_SEQUENCIA_ORC, CD_PRODUTO, QUANTIDADE, "
      "QTD_DEVOLUCAO,"
      " VL_TOTAL) VALUES (19992, 19991, 1, 19101, 1, 0, 100)",
      "DELETE FROM PECAS_ORCAMENTO WHERE NREG = 19992");
  insert(
      "INSERT INTO VENDAS_BALCAO (NR_VENDA, ID, CD_CLIENTE, TP_CLIENTE, CD_OPERADOR, CD_CATEGORIA, "
      "VL_FRETE,"
      " AO_CANCELADO, AOENCERRAMENTO, DT_ENCERRAMENTO) VALUES (19993, 1, 19001, 1, 3, 1, 0, 'N', "
      "'S', SYSDATE)",
      "DELETE FROM VENDAS_BALCAO WHERE NR_VENDA = 19993");
  insert(
      "INSERT INTO ITENS_VENDA_BALCAO (NREG, NR_VENDA, CD_PRODUTO, QTD_PRODUTO, QTD_DEVOLUCAO, "
      "VL_TOTAL)"
      " VALUES (19994, 19993, 19101, 1, 0, 100)",
      "DELETE FROM ITENS_VENDA_BALCAO WHERE NREG = 19994");

  const ReadTable total = rows_of({"DASHBOARD_META_OPERADOR_TOTAL", "", "3", today(), "", ""});
  // UNION removes the second identical row, so 100 instead of 200.
  EXPECT_THAT(texts(total, "TOTAL_VENDA"), ElementsAre("100")) << "two sales of 100, counted once";
  EXPECT_THAT(texts(total, "VL_META"), ElementsAre("0")) << "Carla has no goal of her own";
  const ReadTable months = rows_of({"DASHBOARD_META_OPERADOR_ACOMPANHAMENTO", "", "3", "", "", ""});
  EXPECT_THAT(texts(months, "TOTAL_VENDA"), ElementsAre("100"));
  EXPECT_THAT(texts(months, "VL_META"), ElementsAre("7500")) << "operator 1's goal";
}

// ---- Service time booking --------------------------------------------------------

TEST_F(RetornaSelectTest, BookableServicesAndTheStatusCondition) {
  // Operator 19 in vOperador, quotation 19851 in vOutrasInformacoes; without AO_UTILIZA_HR_FRAC =
  // 'S' the hours go through F_FULLTIMETOSTR_TRIM, giving "01:30".
  const ReadTable services = rows_of({"APROPRIACAO_SERVICO_ONLINE", "", "19", "19851", "", ""});
  EXPECT_THAT(texts(services, "NREG"), ElementsAre("19861")) << "19862 is closed for Rita";
  EXPECT_THAT(texts(services, "QTD_HORAS_TRATADA"), ElementsAre("01:30"));
  EXPECT_THAT(texts(services, "APROPRIADO_OUTRO_OPERADOR"), ElementsAre("S"));
  EXPECT_THAT(texts(services, "APROPRIADO_MESMO_OPERADOR"), ElementsAre("N"));

  // With the status rule on, the quotation's row stays out until a STATUS_COTACAO_NEW row with
  // status 5 is inserted.
  set_parameter("TRABALHA_APROPRIACAO_STATUS", "S");
  EXPECT_TRUE(rows_of({"APROPRIACAO_SERVICO_ONLINE", "", "19", "19851", "", ""}).rows.empty())
      << "not approved, Rita has no open booking, and Carla booked it";
  insert("INSERT INTO STATUS_COTACAO_NEW (CD_COTACAO, CD_STATUS) VALUES (19851, 5)",
         "DELETE FROM STATUS_COTACAO_NEW WHERE CD_COTACAO = 19851");
  EXPECT_THAT(texts(rows_of({"APROPRIACAO_SERVICO_ONLINE", "", "19", "19851", "", ""}), "NREG"),
              ElementsAre("19861"))
      << "the quotation has the approved status";

  // With "S", DECODE takes TO_CHAR instead, so 1.5 hours read "1,5".
  set_parameter("AO_UTILIZA_HR_FRAC", "S");
  EXPECT_THAT(texts(rows_of({"APROPRIACAO_SERVICO_ONLINE", "", "19", "19851", "", ""}),
                    "QTD_HORAS_TRATADA"),
              ElementsAre("1,5"))
      << "Oracle's TO_CHAR of 1.5 in a Brazilian session";
}

TEST_F(RetornaSelectTest, OneEquipmentRow) {
  // Client 19001 and quotation 19851; the statement ends in WHERE ROWNUM = 1, so it gives one row
  // at most.
  const ReadTable equipment =
      rows_of({"APROPRIACAO_SERVICO_ONLINE_EQUIPAMENTO", "", "", "19001", "19851", ""});
  ASSERT_EQ(equipment.rows.size(), 1u);
  EXPECT_THAT(texts(equipment, "CD_ITENS_NUMERO_SERIE"), ElementsAre("19892"));
}

}  // namespace
}  // namespace services::namedqueries
