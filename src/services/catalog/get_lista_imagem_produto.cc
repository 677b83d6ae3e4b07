#include "services/catalog/get_lista_imagem_produto.h"

#include "db/connection.h"
#include "services/catalog/operator_products.h"
#include "services/common/list_download.h"
#include "services/files/device_picture.h"

namespace services::catalog {

namespace {

const ListLog kWords{"imagens", "imagem", "IMAGEM", "Atualização de imagens de produto"};

std::string inner_statement(const std::string& vCd_Operador) {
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

// The frame's statement with the picture list's own select lists.
std::string statement(const ListRequest& request, const std::string& vCd_Operador) {
  const ListMode mode = list_mode(request.vTipo);
  std::string sql = mode == ListMode::Count ? " SELECT COUNT(*) QTD " : " SELECT LINHA, CD_PRODUTO, IMAGEM ";
  sql += " FROM (SELECT ROWNUM LINHA, X.CD_PRODUTO, X.IMAGEM FROM (" + inner_statement(vCd_Operador) + " ) X ";
  sql += " WHERE X.IMAGEM IS NOT NULL) Z";
  if (mode == ListMode::Window) {
    sql += " WHERE LINHA BETWEEN " + std::to_string(request.vInicio) + " AND " + std::to_string(request.vFim);
  }
  return sql;
}

void fill_picture(remote::CallContext& context, const RowView& row,
                  const std::filesystem::path& scratch_folder, transfer::TImagem_Produto& imagem) {
  const std::string& path = row.text("IMAGEM");
  context.log(row.text("LINHA") + " - Obtendo imagem: " + path + " do produto: " + row.text("CD_PRODUTO"));
  imagem.FCd_Produto = row.text("CD_PRODUTO");
  imagem.FLinha = row.text("LINHA");
  try {
    imagem.FImagem = files::device_picture_base64(context.options(), path, scratch_folder);
  } catch (const std::exception& error) {
    imagem.FImagem.clear();
    context.log("Erro na imagem: " + path + " - " + error.what());
  }
}

}  // namespace

std::unique_ptr<transfer::TListaImagem_Produto> GetListaImagem_Produto(remote::CallContext& context,
                                                                       const std::string& vCd_Operador,
                                                                       const std::string& vTipo,
                                                                       int vInicio, int vFim) {
  const ListRequest request{vTipo, vInicio, vFim};
  const db::ResultSet rows = context.connection().query(statement(request, vCd_Operador));
  std::unique_ptr<transfer::TListaImagem_Produto> list;
  if (!rows.empty()) {
    const std::filesystem::path scratch_folder =
        files::prepare_operator_picture_folder(context.options(), vCd_Operador);
    list = std::make_unique<transfer::TListaImagem_Produto>();
    for (std::size_t index = 0; index < rows.size(); ++index) {
      const RowView row(rows, index);
      auto imagem = std::make_unique<transfer::TImagem_Produto>();
      if (list_mode(vTipo) == ListMode::Count) {
        log_count(context, kWords, row.text("QTD"));
        imagem->FQtd_Imagem = row.text("QTD");
      } else {
        fill_picture(context, row, scratch_folder, *imagem);
      }
      list->FListaImagem_Produto.push_back(std::move(imagem));
    }
  }
  log_closing(context, kWords);
  return list;
}

boost::json::value GetJSONListaImagem_Produto(remote::CallContext& context, const std::string& vCd_Operador,
                                              const std::string& vTipo, int vInicio, int vFim) {
  return json_twin(GetListaImagem_Produto(context, vCd_Operador, vTipo, vInicio, vFim));
}

}  // namespace services::catalog
