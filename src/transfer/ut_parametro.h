#pragma once

// Unit utParametro: ERP parameters of one application area, as key and value.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

struct TParametro {
  static constexpr std::string_view kUnit = "utParametro";
  static constexpr std::string_view kClass = "TParametro";
  std::string FChave;
  std::string FValor;
};
BOOST_DESCRIBE_STRUCT(TParametro, (), (FChave, FValor))

struct TListaParametro {
  static constexpr std::string_view kUnit = "utParametro";
  static constexpr std::string_view kClass = "TListaParametro";
  TransferArray<TParametro> FListaParametro;
};
BOOST_DESCRIBE_STRUCT(TListaParametro, (), (FListaParametro))

}  // namespace transfer
