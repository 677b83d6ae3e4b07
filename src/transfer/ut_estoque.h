/*
 * Declares the stock row and its list, and BOOST_DESCRIBE_STRUCT exposes each field to the generic
 * JSON code in declared order.
 */
#pragma once

// Unit utEstoque: the stock of each product an operator sells.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

// One product's stock, with all three fields held as text, the quantity included.
struct TEstoque {
  static constexpr std::string_view kUnit = "utEstoque";
  static constexpr std::string_view kClass = "TEstoque";
  std::string FCd_Produto;
  std::string FQuantidade;
  std::string FQtd_Registro;
};
// A member left out of this list is not seen by describe-based code.
BOOST_DESCRIBE_STRUCT(TEstoque, (), (FCd_Produto, FQuantidade, FQtd_Registro))

struct TListaEstoque {
  static constexpr std::string_view kUnit = "utEstoque";
  static constexpr std::string_view kClass = "TListaEstoque";
  TransferArray<TEstoque> FListaEstoque;
};
BOOST_DESCRIBE_STRUCT(TListaEstoque, (), (FListaEstoque))

}  // namespace transfer
