/*
 * Writes one device order into the ERP through its stored procedures and plain statements. write()
 * resolves the document kind and the operator's company. It then either generates a new header
 * through P_GERA_PEDIDO or updates an existing one, and runs write_body. That body call replaces
 * the items and services, recalculates the grid and taxes, builds the due dates and may close the
 * document. name_ and code_ carry the current document from header to body, so the header step
 * must finish before the body starts.
 */
#include "services/sales/order_writer.h"

#include <charconv>

#include "db/connection.h"
#include "db/database_error.h"
#include "remote/call_context.h"
#include "services/common/error_kinds.h"
#include "services/sales/atualiza_valores_tabelas.h"
#include "services/sales/document_kind.h"
#include "services/sales/order_statements.h"
#include "transfer/ut_pedido.h"

namespace services::sales {

namespace {

constexpr const char* kPackage = "PCK_GESTAO_WEB";

// Outputs, by position counted from 0.
constexpr int kHeaderCodePosition = 13;
// Error outputs of the header, item and service procedures; an empty text means accepted.
constexpr int kHeaderErrorPosition = 14;
constexpr int kItemErrorPosition = 9;
constexpr int kServiceErrorPosition = 7;

// A document code as a 64-bit integer: digits only.
std::int64_t document_code(const std::string& text) {
  std::int64_t code = 0;
  const char* end = text.data() + text.size();
  // from_chars stops at the first non-digit, so "12a" leaves stop before end and is rejected. A
  // leading '+' or space also fails, and "-5" parses but is rejected by the sign check.
  const auto [stop, error] = std::from_chars(text.data(), end, code);
  if (text.empty() || error != std::errc() || stop != end || code < 0) {
    throw db::InvalidSqlValue("Código de documento inválido: '" + text + "'");
  }
  return code;
}

// The device's total as a number; 0 when the device sent none.
db::Value total_value(const std::string& total) {
  // An empty total goes as integer 0 rather than as an empty number text.
  return total.empty() ? db::Value::integer(0) : db::Value::number(total);
}

std::string observation(const DocumentKind& kind, const std::string& text) {
  // The kind's name opens the observation, and the device's text follows after " - " only when it
  // is non-empty.
  const std::string head = std::string(kind.name) + " realizada pelo VORN Mobile";
  return text.empty() ? head : head + " - " + text;
}

// A contract code, or no value for the device's "0" (none).
db::Value contract(const std::string& code) { return code == "0" ? db::Value() : db::Value(code); }

}  // namespace

OrderWriter::OrderWriter(remote::CallContext& context, db::Connection& connection)
    : context_(context), connection_(connection) {}

std::string OrderWriter::success_line() const {
  return name_ + ": " + std::to_string(code_) + " gerada com sucesso !";
}

void OrderWriter::write(const transfer::TPedido& pedido) {
  // An unknown kind throws before any database work.
  const DocumentKind* kind = find_document_kind(pedido.FTipo_Pedido);
  if (kind == nullptr)
    throw db::InvalidSqlValue("Tipo de pedido desconhecido: '" + pedido.FTipo_Pedido + "'");
  name_ = kind->name;
  // The company is looked up before branching, so new and existing documents use the same
  // warehouse company.
  const std::string document_company = company(pedido);
  // An empty management code means the document is new; otherwise the code names the existing
  // document to update.
  if (pedido.FCodigo_Gestao.empty()) {
    generate_header(*kind, pedido, document_company);
  } else {
    code_ = document_code(pedido.FCodigo_Gestao);
    context_.log("Atualizando " + name_ + ": " + std::to_string(code_));
    update_header(*kind, pedido);
  }
  write_body(*kind, pedido, document_company);
}

std::string OrderWriter::company(const transfer::TPedido& pedido) {
  const db::ResultSet rows = connection_.query(company_statement(pedido.FCd_Operador));
  // When the operator matches no warehouse, the company is "", and that empty text is passed on to
  // every procedure that takes a company.
  return rows.empty() ? std::string() : rows.text(0, "ID");
}

void OrderWriter::update_header(const DocumentKind& kind, const transfer::TPedido& pedido) {
  // For any status other than "E", only the payment form and type change. With "E", only a
  // quotation (kind code "C") is updated, becoming an order and triggering a notice; other kinds
  // leave the header untouched.
  if (pedido.FStatus != "E") {
    const std::string statement =
        payment_update_statement(kind, pedido.FCd_Forma_Pagto, pedido.FCd_Tipo_Pagto, code_);
    context_.log(std::string(kind.payment_log) + std::to_string(code_));
    connection_.execute(statement);
  } else if (kind.code == "C") {
    connection_.execute(
        status_update_statement(pedido.FCd_Forma_Pagto, pedido.FCd_Tipo_Pagto, code_));
    context_.log("Atualizando status da cotação: " + std::to_string(code_));
    // The notice is sent only after the status update has executed.
    send_notice(pedido);
  }
}

void OrderWriter::send_notice(const transfer::TPedido& pedido) {
  const std::string code = std::to_string(code_);
  connection_.call_procedure(
      "PCK_MOBILE", "P_ENVIA_MENSAGEM_AVISO_MOBILE",
      {code, pedido.FCd_Operador,
       "A PROPOSTA número " + code + " se tornou um PEDIDO e foi enviado via VORN Mobile", "C",
       "CD_OPERADOR_MOBILE_AVISO", pedido.FCd_Cliente});
}

void OrderWriter::generate_header(const DocumentKind& kind, const transfer::TPedido& pedido,
                                  const std::string& company) {
  // Positions that are not assigned keep db::Value's default.
  db::Params arguments(29);
  arguments[0] = pedido.FTipo_Pedido;
  arguments[1] = pedido.FCd_Cliente;
  arguments[2] = observation(kind, pedido.FObservacao);
  arguments[3] = company;
  arguments[4] = total_value(pedido.FVl_Total);
  arguments[5] = arguments[6] = arguments[7] = arguments[9] = db::Value::integer(0);
  arguments[11] = pedido.FCd_Forma_Pagto;
  arguments[15] = "0";
  // Status "E" marks the new header "M"; every other status marks it "R".
  arguments[16] = pedido.FStatus == "E" ? "M" : "R";
  arguments[17] = pedido.FCd_Operador;
  arguments[19] = pedido.FDinamico_Cliente;
  arguments[20] = pedido.FDinamico1;
  arguments[21] = pedido.FDinamico2;
  arguments[22] = pedido.FCd_Tipo_Pagto;
  arguments[24] = pedido.FCd_Estoque;
  arguments[28] = pedido.FNr_Documento_Financeiro;
  const db::ProcedureResult result =
      connection_.call_procedure(kPackage, "P_GERA_PEDIDO", arguments);
  // The error is checked before the code is read, so on refusal code_ keeps the previous
  // document's value.
  const std::string error = result.output_text(kHeaderErrorPosition);
  if (!error.empty()) {
    context_.log("Erro ao gerar " + name_ + ": " + error);
    throw Refused("Nenhum documento gravado: o ERP recusou " + name_ + " (" + error + ")");
  }
  // A code output that is not plain digits throws here, after the header procedure has already
  // run.
  code_ = document_code(result.output_text(kHeaderCodePosition));
  context_.log("Gerando " + name_ + ": " + std::to_string(code_));
}

void OrderWriter::write_body(const DocumentKind& kind, const transfer::TPedido& pedido,
                             const std::string& company) {
  const std::string code = std::to_string(code_);
  // An existing document's items are deleted first, so the items and services written next replace
  // them rather than adding to them.
  if (!pedido.FCodigo_Gestao.empty()) {
    connection_.call_procedure(kPackage, "P_EXCLUI_ITENS_PEDIDO",
                               {pedido.FTipo_Pedido, code, db::Value::integer(0)});
  }
  write_items(pedido);
  write_services(pedido);
  connection_.call_procedure("", "P_ATUALIZA_GRADE_ACRESCIMO",
                             {code, db::Value::integer(0), std::string(kind.grid_table), company});
  // The tax procedure runs once per tag of the kind, after the items and services exist.
  for (std::string_view tag : kind.tax_tags) {
    connection_.call_procedure("PCK_FISCAL", "P_CALCULA_IMPOSTO",
                               {std::string(tag), code, db::Value::integer(0), company});
  }
  // Runs after the taxes and before the due dates, which read the document's payment data and
  // freight.
  AtualizaValoresTabelas(connection_, kind.code, code_);
  write_due_dates(kind);
  // The document is closed only when the device asked for it and the status is "E".
  if (pedido.FEncerrarPedido == "S" && pedido.FStatus == "E") {
    connection_.call_procedure(kPackage, "P_ENCERRA_PEDIDO",
                               {pedido.FTipo_Pedido, code, db::Value::integer(0)});
  }
}

void OrderWriter::write_items(const transfer::TPedido& pedido) {
  for (const auto& item : pedido.FItensPedido) {
    // Null item entries are skipped without a log.
    if (!item) continue;
    db::Params arguments(16);
    arguments[0] = pedido.FTipo_Pedido;
    arguments[1] = std::to_string(code_);
    arguments[2] = item->FCd_Produto;
    arguments[3] = db::Value::number(item->FQtd_Produto);
    arguments[4] = db::Value::number(item->FVl_Unitario);
    arguments[5] = arguments[6] = arguments[7] = arguments[8] = db::Value::integer(0);
    arguments[10] = "M";
    arguments[11] = contract(item->FCd_Contrato);
    arguments[12] = item->FNreg_Escalonado;
    arguments[13] = db::Value::number(item->FVl_Unitario_Escalonado);
    arguments[14] = item->FObservacao;
    arguments[15] = item->FTp_Contrato;
    const std::string error = connection_.call_procedure(kPackage, "P_GERA_ITENS_PEDIDO", arguments)
                                  .output_text(kItemErrorPosition);
    // A refused item is only logged, and the loop goes on, so the document can be saved with fewer
    // items than the device sent.
    if (!error.empty())
      context_.log("Erro ao inserir produto : " + item->FCd_Produto + " - " + error);
  }
}

void OrderWriter::write_services(const transfer::TPedido& pedido) {
  for (const auto& service : pedido.FItensPedidoServico) {
    if (!service) continue;
    // Positional arguments of P_GERA_ITENS_SERVICO, in the procedure's order.
    const db::Params arguments = {pedido.FTipo_Pedido,
                                  std::to_string(code_),
                                  service->FCd_Servico,
                                  db::Value::number(service->FQtd_Servico),
                                  db::Value::number(service->FVl_Unitario),
                                  contract(service->FCd_Contrato),
                                  service->FObservacao,
                                  service->FTp_Contrato};
    const std::string error =
        connection_.call_procedure(kPackage, "P_GERA_ITENS_SERVICO", arguments)
            .output_text(kServiceErrorPosition);
    if (!error.empty())
      context_.log("Erro ao inserir serviço : " + service->FCd_Servico + " - " + error);
  }
}

void OrderWriter::write_due_dates(const DocumentKind& kind) {
  const db::ResultSet rows =
      connection_.query(due_date_statement(connection_.dialect(), kind, code_));
  // Without a payment form the ERP knows, no due dates are generated and no error is raised.
  if (rows.empty()) return;
  // Only the first row is used.
  connection_.call_procedure(
      "PCK_FINANCEIRO", "P_GERA_VENCIMENTO",
      {rows.text(0, "CD_FORMA_PAGTO"), rows.text(0, "CD_TIPO_PAGTO"), rows.text(0, "DT_ENTRADA"),
       rows.text(0, "CD_TRANSPORTADORA"), rows.text(0, "VL_FRETE"), std::to_string(code_),
       db::Value::integer(0), std::string(kind.code)});
}

}  // namespace services::sales
