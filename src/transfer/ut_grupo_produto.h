#pragma once

// Unit utGrupo_Produto: product groups (the restaurant's group list also sends
// a picture per group).

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

struct TGrupo_Produto {
  static constexpr std::string_view kUnit = "utGrupo_Produto";
  static constexpr std::string_view kClass = "TGrupo_Produto";
  std::string FCd_Grupo;
  std::string FNo_Grupo;
  std::string FImagem;  // Base64 picture; empty in the sales catalogue
  std::string FQtd_Registro;
};
BOOST_DESCRIBE_STRUCT(TGrupo_Produto, (), (FCd_Grupo, FNo_Grupo, FImagem, FQtd_Registro))

struct TListaGrupo_Produto {
  static constexpr std::string_view kUnit = "utGrupo_Produto";
  static constexpr std::string_view kClass = "TListaGrupo_Produto";
  TransferArray<TGrupo_Produto> FListaGrupo_Produto;
};
BOOST_DESCRIBE_STRUCT(TListaGrupo_Produto, (), (FListaGrupo_Produto))

}  // namespace transfer
