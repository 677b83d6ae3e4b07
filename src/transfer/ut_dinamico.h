#pragma once

// Unit utDinamico: the labels of the free fields of a sales order and the
// page size of the product list.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

struct TDinamico {
  static constexpr std::string_view kUnit = "utDinamico";
  static constexpr std::string_view kClass = "TDinamico";
  std::string FAo_Obriga;
  std::string FDinamico1;
  std::string FDinamico2;
  std::string FQtd_Paginacao_Produto;
};
BOOST_DESCRIBE_STRUCT(TDinamico, (), (FAo_Obriga, FDinamico1, FDinamico2, FQtd_Paginacao_Produto))

struct TListaDinamico {
  static constexpr std::string_view kUnit = "utDinamico";
  static constexpr std::string_view kClass = "TListaDinamico";
  TransferArray<TDinamico> FListaDinamico;
};
BOOST_DESCRIBE_STRUCT(TListaDinamico, (), (FListaDinamico))

}  // namespace transfer
