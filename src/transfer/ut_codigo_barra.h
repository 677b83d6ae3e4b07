#pragma once

// Unit utCodigo_Barra: barcodes of the products waiting in open goods-in
// entries, with the units one scan stands for.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

struct TCodigo_Barra {
  static constexpr std::string_view kUnit = "utCodigo_Barra";
  static constexpr std::string_view kClass = "TCodigo_Barra";
  std::string FCd_Produto;
  std::string FCd_Produto_Original;  // never filled by this server
  std::string FCodigo_Barra;
  std::string FQuantidade;
  std::string FQtd_Registro;
};
BOOST_DESCRIBE_STRUCT(TCodigo_Barra, (),
                      (FCd_Produto, FCd_Produto_Original, FCodigo_Barra, FQuantidade,
                       FQtd_Registro))

struct TListaCodigo_Barra {
  static constexpr std::string_view kUnit = "utCodigo_Barra";
  static constexpr std::string_view kClass = "TListaCodigo_Barra";
  TransferArray<TCodigo_Barra> FListaCodigo_Barra;
};
BOOST_DESCRIBE_STRUCT(TListaCodigo_Barra, (), (FListaCodigo_Barra))

}  // namespace transfer
