/*
 * Declares the module-access row and its list, both described to Boost.Describe so the generic
 * JSON code reaches each field.
 */
#pragma once

// Unit utModulo: which mobile modules each operator may open.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

// One row pairs a module with an operator, and FAcesso tells that operator's access to that
// module.
struct TModulo {
  static constexpr std::string_view kUnit = "utModulo";
  static constexpr std::string_view kClass = "TModulo";
  std::string FCd_Modulo;
  std::string FDescricao;
  std::string FAcesso;
  std::string FCd_Operador;
  std::string FQtd_Registro;
};
BOOST_DESCRIBE_STRUCT(TModulo, (), (FCd_Modulo, FDescricao, FAcesso, FCd_Operador, FQtd_Registro))

struct TListaModulo {
  static constexpr std::string_view kUnit = "utModulo";
  static constexpr std::string_view kClass = "TListaModulo";
  TransferArray<TModulo> FListaModulo;
};
BOOST_DESCRIBE_STRUCT(TListaModulo, (), (FListaModulo))

}  // namespace transfer
