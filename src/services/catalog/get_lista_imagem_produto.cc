/*
 * Sends one picture per product of the operator's catalogue through download_list. The statement
 * picks each product's newest eligible picture path. A preparation callback sets up the operator's
 * scratch folder. Each row's filler then turns the file into Base64, and a picture failure stays
 * local to its row.
 */
#include "services/catalog/catalog_methods.h"

#include <exception>
#include <filesystem>

#include "services/common/erp_sql.h"
#include "services/common/list_download.h"
#include "services/common/pictures/device_picture.h"

namespace services::catalog {

namespace {

std::string GetListaImagem_Produto_statement(const std::string& vCd_Operador) {
  // The scalar subquery keeps the IMAGEM_PRODUTO row with the highest NREG among the non-deleted,
  // normal-size, mobile-enabled ones. A product without such a row gets a NULL IMAGEM.
  return " SELECT P.CD_PRODUTO, (SELECT IMG.CD_IMAGEM FOTO FROM IMAGEM_PRODUTO IMG"
         " WHERE IMG.AO_EXCLUIDA = 'N' AND IMG.TAMANHO_IMG = 'N' AND IMG.AO_MOBILE = 'S'"
         " AND IMG.CD_PRODUTO = P.CD_PRODUTO"
         " AND IMG.NREG = (SELECT MAX(II.NREG) FROM IMAGEM_PRODUTO II"
         " WHERE II.CD_PRODUTO = P.CD_PRODUTO AND II.AO_EXCLUIDA = 'N' AND II.TAMANHO_IMG = 'N'"
         " AND II.AO_MOBILE = 'S')) IMAGEM" +
         operator_products_from(vCd_Operador) +
         " AND P.AO_ENVIA_MOBILE = 'S'"
         " AND P.ATIVO = 'S'";
}

// This builds the per-row log line from the row number, the picture path and the product code.
std::string picture_line(const RowView& row) {
  return row.text("LINHA") + " - Obtendo imagem: " + row.text("IMAGEM") +
         " do produto: " + row.text("CD_PRODUTO");
}

// A picture that cannot be sent travels empty; the other rows still go.
void fill_imagem_produto(remote::CallContext& context, const RowView& row,
                         const std::filesystem::path& scratch_folder,
                         transfer::TImagem_Produto& imagem) {
  const std::string& path = row.text("IMAGEM");
  imagem.FCd_Produto = row.text("CD_PRODUTO");
  imagem.FLinha = row.text("LINHA");
  // Only the exceptions caught here stay within one row. Anything else thrown by the picture call
  // leaves the whole method.
  try {
    imagem.FImagem = pictures::device_picture_base64(context.options(), path, scratch_folder);
  } catch (const std::exception& error) {
    // FImagem is cleared because the failed call assigned nothing, so the field would otherwise
    // keep whatever it held before.
    imagem.FImagem.clear();
    context.log("Erro na imagem: " + path + " - " + error.what());
  }
}

}  // namespace

std::unique_ptr<transfer::TListaImagem_Produto> GetListaImagem_Produto(
    remote::CallContext& context, const std::string& vCd_Operador, const std::string& vTipo,
    int vInicio, int vFim) {
  const ListSource source{.inner = GetListaImagem_Produto_statement(vCd_Operador),
                          .key_column = "IMAGEM",
                          .columns = {"CD_PRODUTO", "IMAGEM"}};
  // Both lambdas capture this by reference: the preparation callback sets it and each fill reads
  // it. It lives as a local for the whole download_list call.
  std::filesystem::path scratch_folder;
  return download_list<transfer::TListaImagem_Produto>(
      context, {vTipo, vInicio, vFim}, source,
      {"imagens", picture_line, "Atualização de imagens de produto"},
      [&](const RowView& row, transfer::TImagem_Produto& imagem) {
        fill_imagem_produto(context, row, scratch_folder, imagem);
      },
      [&] {
        scratch_folder = pictures::prepare_operator_picture_folder(context.options(), vCd_Operador);
      });
}

}  // namespace services::catalog
