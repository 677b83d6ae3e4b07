#pragma once

// Unit utImagem_Produto: one picture per product, as Base64 text.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

struct TImagem_Produto {
  static constexpr std::string_view kUnit = "utImagem_Produto";
  static constexpr std::string_view kClass = "TImagem_Produto";
  std::string FCd_Produto;
  std::string FImagem;      // the picture file in Base64; empty when it could not be read
  std::string FQtd_Imagem;  // the count, count mode only
  std::string FLinha;       // the row number of the paged statement
};
BOOST_DESCRIBE_STRUCT(TImagem_Produto, (), (FCd_Produto, FImagem, FQtd_Imagem, FLinha))

// The field the list download frame puts the count into (the class has no
// FQtd_Registro).
inline std::string& count_field(TImagem_Produto& imagem) { return imagem.FQtd_Imagem; }

struct TListaImagem_Produto {
  static constexpr std::string_view kUnit = "utImagem_Produto";
  static constexpr std::string_view kClass = "TListaImagem_Produto";
  TransferArray<TImagem_Produto> FListaImagem_Produto;
};
BOOST_DESCRIBE_STRUCT(TListaImagem_Produto, (), (FListaImagem_Produto))

}  // namespace transfer
