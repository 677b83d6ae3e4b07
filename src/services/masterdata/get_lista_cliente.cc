#include "services/masterdata/masterdata_methods.h"

#include "db/sql_values.h"
#include "services/common/list_download.h"

namespace services::masterdata {
namespace {

using services::RowView;
using transfer::TCliente;
using transfer::TContatoCliente;
using transfer::TEnderecoCliente;

// The customer columns both branches of the union select, after CD_CLIENTE.
constexpr const char* kClienteColumns =
    " C.NO_CLIENTE||' '||C.SOBRENOME NOME_CLIENTE, C.APELIDO, C.CPF, C.TELEFONE, C.CELULAR,"
    " C.EMAIL, ";
constexpr const char* kClienteTail =
    " C.TAB_PRECO_UTIL, NVL(TC.LIMITE_DESCONTO_PECAS,0) LIMITE_DESCONTO ";

// The operator code enters the first branch quoted and the second as a number,
// so it is checked before the statement is built. The final consumer's code is
// bound to the one "?": read once per call (consumidor_final()), where the
// parameter function in the statement would run once per customer. A
// customer linked to the operator who is also the final consumer comes twice;
// the category (final consumer first) orders the pair, or windows read one
// after the other could each number it differently.
std::string GetListaCliente_statement(const std::string& vCd_Operador) {
  const std::string operador_numero = db::integer_value(vCd_Operador);
  return std::string(" SELECT CC.CD_CATEGORIA, CC.DS_CATEGORIA, CO.CD_OPERADOR, C.CD_CLIENTE,") +
         kClienteColumns + " 'N' CONSUMIDOR_FINAL," + kClienteTail +
         " FROM CATEGORIA_COTACAO_ORCAMENTO CC, CLIENTE_CATEGORIA_OPERADOR CO, OPERADOR O,"
         " CLIENTE C, TIPO_DE_CLIENTE TC"
         " WHERE CC.CD_CATEGORIA = CO.CD_CATEGORIA"
         " AND CO.CD_OPERADOR  = O.CD_OPERADOR"
         " AND CO.CD_CLIENTE   = C.CD_CLIENTE"
         " AND C.TP_CLIENTE = TC.TP_CLIENTE"
         " AND O.CD_OPERADOR   = " +
         db::quoted(vCd_Operador) +
         " AND CO.AO_MOBILE    = 'S'"
         " UNION "
         " SELECT -1 CD_CATEGORIA, 'CONSUMIDOR FINAL' DS_CATEGORIA , " +
         operador_numero + " CD_OPERADOR, C.CD_CLIENTE," + kClienteColumns +
         " 'S' CONSUMIDOR_FINAL," + kClienteTail +
         " FROM CLIENTE C, TIPO_DE_CLIENTE TC"
         " WHERE C.CD_CLIENTE = ? "
         " AND C.TP_CLIENTE = TC.TP_CLIENTE"
         " ORDER BY 4, 1 ";
}

// The final consumer's code, NULL when the parameter is not set (then the
// second branch has no row, as when the statement called the function).
db::Value consumidor_final(remote::CallContext& context) {
  db::ResultSet rows = context.connection().query(
      "SELECT F_VERIFICA_PARAMETRO('COD_CLIENTE_CONSUMIDOR') VALOR FROM DUAL");
  return rows.empty() || rows.row(0).is_null(0) ? db::Value() : db::Value(rows.row(0).text(0));
}

// A customer's addresses and contacts, each in the order of its record number.
constexpr std::size_t kEnderecos = 0;
constexpr std::size_t kContatos = 1;

services::NestedSource endereco_source() {
  return {
      " SELECT E.NREG, E.CD_CLIENTE,"
      " CASE WHEN E.NR_ENDERECO IS NULL THEN E.DS_ENDERECO"
      " ELSE E.DS_ENDERECO||', '||E.NR_ENDERECO END DS_ENDERECO,"
      " E.BAIRRO, E.CEP, E.CIDADE, E.ESTADO, E.PONTO_REF, T.TP_ENDERECO,"
      " T.DS_ENDERECO DS_TIPO_ENDERECO"
      " FROM ENDERECO E, TIPO_DE_ENDERECO T"
      " WHERE E.TP_ENDERECO = T.TP_ENDERECO",
      "E.CD_CLIENTE", "CD_CLIENTE", "E.NREG"};
}

services::NestedSource contato_source() {
  return {
      "SELECT NREG CD_CONTATO, CD_CLIENTE, NO_CONTATO, TELEFONE, RAMAL, EMAIL"
      " FROM CONTATO WHERE 1 = 1",
      "CD_CLIENTE", "CD_CLIENTE", "NREG"};
}

void fill_endereco(const RowView& row, TEnderecoCliente& endereco) {
  endereco.FCd_Endereco = row.text("NREG");
  endereco.FCd_Cliente = row.text("CD_CLIENTE");
  endereco.FDs_Endereco = row.text("DS_ENDERECO");
  endereco.FBairro = row.text("BAIRRO");
  endereco.FCidade = row.text("CIDADE");
  endereco.FCEP = row.text("CEP");
  endereco.FEstado = row.text("ESTADO");
  endereco.FPonto_Ref = row.text("PONTO_REF");
  endereco.FTp_Endereco = row.text("TP_ENDERECO");
  endereco.FDs_Tipo_Endereco = row.text("DS_TIPO_ENDERECO");
}

void fill_contato(const RowView& row, TContatoCliente& contato) {
  contato.FCd_Contato = row.text("CD_CONTATO");
  contato.FCd_Cliente = row.text("CD_CLIENTE");
  contato.FNo_Contato = row.text("NO_CONTATO");
  contato.FTelefone = row.text("TELEFONE");
  contato.FRamal = row.text("RAMAL");
  contato.FEmail = row.text("EMAIL");
}

void fill_cliente(services::NestedLists& nested, const RowView& row, TCliente& cliente) {
  cliente.FCd_Cliente = row.text("CD_CLIENTE");
  cliente.FCd_Categoria = row.text("CD_CATEGORIA");
  cliente.FDs_Categoria = row.text("DS_CATEGORIA");
  cliente.FNome_Cliente = row.text("NOME_CLIENTE");
  cliente.FApelido = row.text("APELIDO");
  cliente.FCPF = row.text("CPF");
  cliente.FTelefone = row.text("TELEFONE");
  cliente.FCelular = row.text("CELULAR");
  cliente.FEmail = row.text("EMAIL");
  cliente.FConsumidorFinal = row.text("CONSUMIDOR_FINAL");
  cliente.FTabela_Preco = row.text("TAB_PRECO_UTIL");
  cliente.FLimite_Desconto = row.text("LIMITE_DESCONTO");
  cliente.FEnderecoCliente =
      nested.elements<TEnderecoCliente>(kEnderecos, cliente.FCd_Cliente, fill_endereco);
  cliente.FContatoCliente =
      nested.elements<TContatoCliente>(kContatos, cliente.FCd_Cliente, fill_contato);
}

}  // namespace

std::unique_ptr<transfer::TListaCliente> GetListaCliente(remote::CallContext& context,
                                                         const std::string& /*vData*/,
                                                         const std::string& vCd_Operador,
                                                         const std::string& vTipo, int vInicio,
                                                         int vFim) {
  // The count line says "produtos": the devices' logs have always read so.
  const services::ListLog words{"produtos", services::obtaining("Cliente", "NOME_CLIENTE"),
                                "Cliente"};
  const services::ListSource source{
      GetListaCliente_statement(vCd_Operador), "CD_CLIENTE", {}, {}, {consumidor_final(context)}};
  services::NestedLists nested(context, {endereco_source(), contato_source()});
  return services::download_list<transfer::TListaCliente>(
      context, {vTipo, vInicio, vFim}, source, words, nested,
      [&nested](const RowView& row, TCliente& cliente) { fill_cliente(nested, row, cliente); });
}

}  // namespace services::masterdata
