/*
 * Builds the PDF of one quotation. Two queries fetch the header and its pieces, their text columns
 * fill a Quotation, quotation_pdf renders it, and the bytes are both written to the operator's
 * file and returned. The operator name is checked before anything runs, and the code is turned
 * into integer text before it is bound. The header query carries the proposal total as nested
 * subqueries, so all of its parameters are the same quotation code. The print time is taken from
 * the host clock.
 */
#include "services/sales/sales_methods.h"

#include <filesystem>

#include "db/connection.h"
#include "db/sql_values.h"
#include "remote/call_context.h"
#include "services/common/erp_sql.h"
#include "services/common/host_date.h"
#include "services/common/money.h"
#include "services/common/pictures/name_part.h"
#include "services/common/pictures/replace_file.h"
#include "services/common/pictures/scratch_folders.h"
#include "services/sales/company_logo.h"
#include "services/sales/quotation.h"
#include "services/sales/quotation_document.h"

namespace services::sales {

namespace {

// VALOR_TOTAL_PROPOSTA: pieces with surcharge less discount, plus services,
// plus ICMS-ST and IPI, less the free-zone ICMS, PIS and COFINS; each part
// rounded by ABNT. Binds the quotation code twice (services, pieces).
std::string proposal_total() {
  // Rejected pieces and services are left out. A piece is unit price times quantity plus
  // surcharge, less discount; a non-zero VL_INFO_AGENCIAMENTO replaces the unit price. Example:
  // unit 10, quantity 3, surcharge 2 and discount 1 give 30 + 2 - 1 = 31.
  return "(SELECT NVL(T.PECAS_ACRES, 0)"
         " + NVL((SELECT SUM(SC.VL_TOTAL - SC.VL_DESCONTO) FROM SERVICOS_COTACAO SC"
         " WHERE SC.CD_COTACAO = ? AND SC.ITEM_REJEITADO = 'N'), 0)"
         " + NVL(T.VL_ICMS_SUB, 0) + NVL(T.VL_IPI, 0)"
         " - NVL(T.VL_ICMS_ZF, 0) - NVL(T.VL_PIS_ZF, 0) - NVL(T.VL_COFINS_ZF, 0)"
         " FROM (SELECT PCK_UTILITARIOS.F_ROUND_ABNT(SUM(P.PECA_ACRES), 2, 'S') PECAS_ACRES,"
         " PCK_UTILITARIOS.F_ROUND_ABNT(SUM(P.VL_ICMS_SUB), 2, 'S') VL_ICMS_SUB,"
         " PCK_UTILITARIOS.F_ROUND_ABNT(SUM(P.VL_IPI), 2, 'S') VL_IPI,"
         " PCK_UTILITARIOS.F_ROUND_ABNT(SUM(P.VL_ICMS_ZF), 2, 'S') VL_ICMS_ZF,"
         " PCK_UTILITARIOS.F_ROUND_ABNT(SUM(P.VL_PIS_ZF), 2, 'S') VL_PIS_ZF,"
         " PCK_UTILITARIOS.F_ROUND_ABNT(SUM(P.VL_COFINS_ZF), 2, 'S') VL_COFINS_ZF"
         " FROM (SELECT PCK_UTILITARIOS.F_ROUND_ABNT(DECODE(NVL(PC.VL_INFO_AGENCIAMENTO, 0), 0, "
         "PC.VL_UNITARIO,"
         " PC.VL_INFO_AGENCIAMENTO) * PC.QUANTIDADE + NVL(PC.VL_ACRESCIMO, 0), 2, 'S')"
         " - PCK_UTILITARIOS.F_ROUND_ABNT(NVL(PC.VL_DESCONTO, 0), 2, 'S') PECA_ACRES, " +
         piece_tax("VL_ICMS_SUB", "COT") + " VL_ICMS_SUB, " + piece_tax("VL_IPI", "COT") +
         " VL_IPI, " + free_zone_tax("VL_ICMS", "AO_ICMS_ZF", "COT") + " VL_ICMS_ZF, " +
         free_zone_tax("VL_PIS", "AO_PIS_ZF", "COT") + " VL_PIS_ZF, " +
         free_zone_tax("VL_COFINS", "AO_COFINS_ZF", "COT") +
         " VL_COFINS_ZF"
         " FROM PECAS_COTACAO PC, PRODUTO PT"
         " WHERE PC.CD_COTACAO = ?"
         " AND PC.ITEM_REJEITADO = 'N'"
         " AND PC.CD_PRODUTO = PT.CD_PRODUTO) P) T)";
}

// QPedido: the quotation with customer, address, payment form and type,
// company and proposal total. Binds the quotation code three times.
std::string header_statement() {
  // The first two placeholders belong to the proposal total's subqueries and the third to the
  // quotation itself. All three take the same code, so their order does not matter. Inner joins to
  // customer, address, payment form and type, and company mean a quotation missing any of them
  // returns no row.
  return "SELECT C.CD_COTACAO, C.CD_FORMA_PAGTO, FP.DESCRICAO, C.CD_TIPO_PAGTO, TP.DS_TIPO_PAGTO,"
         " C.CD_CLIENTE, C.DT_COTACAO, C.NREG_ENDERECO_CLI,"
         " CL.NO_CLIENTE||' '||CL.SOBRENOME NOME_CLIENTE,"
         " CL.RG, CL.CPF, CL.EMAIL, CL.TELEFONE, CL.CELULAR,"
         " E.DS_ENDERECO, E.NR_ENDERECO, E.BAIRRO, E.CIDADE, E.ESTADO,"
         " C.VL_TOTAL_PECAS, C.VL_TOTAL_LIQUIDO, C.VL_FRETE, C.VL_TOTAL_DESCONTO, "
         "C.VL_TOTAL_PRODUTO_ACRESCIMO,"
         " EMP.NOME_EMPRESA,"
         " EMP.ENDERECO_EMPRESA||' - '||EMP.BAIRRO_EMPRESA||' - '||EMP.CIDADE_EMPRESA||' "
         "/'||EMP.ESTADO_EMPRESA"
         " ENDERECO_EMPRESA,"
         " EMP.TELEFONE_EMPRESA||' - CNPJ: '||EMP.CGC_EMPRESA DADOS_EMPRESA,"
         " EMP.LOGOTIPO, " +
         proposal_total() +
         " VALOR_TOTAL_PROPOSTA"
         " FROM COTACAO C, CLIENTE CL, ENDERECO E, FORMAS_DE_PAGAMENTO FP, TIPO_DE_PAGAMENTO TP, "
         "EMPRESA EMP"
         " WHERE C.CD_COTACAO = ?"
         " AND C.CD_CLIENTE = CL.CD_CLIENTE"
         " AND C.NREG_ENDERECO_CLI = E.NREG"
         " AND C.CD_FORMA_PAGTO = FP.CD_FORMA_PAGTO"
         " AND C.CD_TIPO_PAGTO = TP.CD_TIPO_PAGTO"
         " AND CL.CD_CLIENTE = E.CD_CLIENTE"
         " AND C.ID = EMP.ID";
}

// QItensPedido: the pieces in item sequence.
constexpr std::string_view kItemsStatement =
    "SELECT * FROM V_PECAS_COTACAO WHERE CD_COTACAO = ? ORDER BY CD_SEQUENCIA";

// Reads only the first row. With no row, every field keeps its default, which is how an unknown
// code still gives a document.
void read_header(const db::ResultSet& header, remote::CallContext& context, Quotation& q) {
  if (header.empty()) return;
  auto column = [&header](std::string_view name) { return header.text(0, name); };
  q.nome_empresa = column("NOME_EMPRESA");
  q.endereco_empresa = column("ENDERECO_EMPRESA");
  q.dados_empresa = column("DADOS_EMPRESA");
  // A bad logo is logged through the call's log and leaves logotipo empty instead of failing the
  // document.
  q.logotipo =
      company_logo(column("LOGOTIPO"), [&context](const std::string& line) { context.log(line); });
  q.cd_cotacao = column("CD_COTACAO");
  q.dt_cotacao = column("DT_COTACAO");
  q.nome_cliente = column("NOME_CLIENTE");
  q.rg = column("RG");
  q.cpf = column("CPF");
  q.ds_endereco = column("DS_ENDERECO");
  q.nr_endereco = column("NR_ENDERECO");
  q.bairro = column("BAIRRO");
  q.cidade = column("CIDADE");
  q.estado = column("ESTADO");
  q.email = column("EMAIL");
  q.telefone = column("TELEFONE");
  q.celular = column("CELULAR");
  q.descricao_forma_pagto = column("DESCRICAO");
  q.ds_tipo_pagto = column("DS_TIPO_PAGTO");
  q.vl_frete = column("VL_FRETE");
  q.vl_total_desconto = column("VL_TOTAL_DESCONTO");
  q.valor_total_proposta = column("VALOR_TOTAL_PROPOSTA");
}

// Each row becomes one printed item. Three of its columns are also collected separately for the
// totals printed below the items.
void read_items(const db::ResultSet& items, Quotation& q) {
  std::vector<std::string> totals, ipi, icms_sub;
  for (std::size_t row = 0; row < items.size(); ++row) {
    auto column = [&items, row](std::string_view name) { return items.text(row, name); };
    q.items.push_back({column("CD_PRODUTO"), column("CD_PRODUTO_ORIGINAL"), column("NO_PRODUTO"),
                       column("QUANTIDADE"), column("VL_UNITARIO_ACRES"),
                       column("VL_TOTAL_LIQUIDO")});
    totals.push_back(column("VL_TOTAL_LIQUIDO"));
    ipi.push_back(column("VL_IPI"));
    icms_sub.push_back(column("VL_ICMS_SUB"));
  }
  // The sums are printed even without rows, as the report engine's totals are.
  q.soma_vl_total_liquido = decimal_sum(totals);
  q.soma_vl_ipi = decimal_sum(ipi);
  q.soma_vl_icms_sub = decimal_sum(icms_sub);
}

// The folder is created on every call; create_directories does nothing when it already exists. The
// operator text goes into the file name unchanged, which is why GerarPDF checks it first.
std::filesystem::path report_file(const remote::ServiceOptions& options,
                                  const std::string& vOperador) {
  const std::filesystem::path folder = options.program_folder / pictures::kReportScratchFolder;
  std::filesystem::create_directories(folder);
  return folder / ("Operador_" + vOperador + "_Cotacao.pdf");
}

}  // namespace

remote::Stream GerarPDF(remote::CallContext& context, const std::string& /*vTipoPedido*/,
                        const std::string& vCodigo, const std::string& /*vTipoRelatorio*/,
                        const std::string& vOperador, std::int64_t& Size) {
  // Runs before any query or folder creation, so a refused operator leaves nothing behind.
  pictures::require_safe_name_part("operador", vOperador);
  // The code is bound as checked integer text; a non-integer code stops the call here.
  const std::string codigo = db::integer_value(vCodigo);
  db::Connection& connection = context.connection();
  // Three copies of the code fill the header statement's three placeholders.
  const db::ResultSet header = connection.query(header_statement(), {codigo, codigo, codigo});
  const db::ResultSet items = connection.query(kItemsStatement, {codigo});

  const std::filesystem::path file = report_file(context.options(), vOperador);
  context.log("Gerando PDF: " + file.string());

  Quotation quotation;
  quotation.impresso_em = host_now();
  read_header(header, context, quotation);
  read_items(items, quotation);
  // The document is rendered in memory first, and the file is replaced only after rendering
  // succeeded. The returned stream is built from the same bytes, not read back from disk.
  const std::string bytes = quotation_pdf(quotation);
  pictures::replace_file(file, bytes);

  // Size is the byte count of the stream returned below.
  Size = static_cast<std::int64_t>(bytes.size());
  return remote::Stream{{bytes.begin(), bytes.end()}};
}

}  // namespace services::sales
