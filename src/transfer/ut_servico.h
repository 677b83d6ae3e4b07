/*
 * Declares the service row and its list, both described to Boost.Describe for the generic JSON
 * code.
 */
#pragma once

// Unit utServico: priced services, by the price index they belong to.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

// Each row carries its index code and description beside the service, so the index repeats on
// every service of that index.
struct TServico {
  static constexpr std::string_view kUnit = "utServico";
  static constexpr std::string_view kClass = "TServico";
  std::string FCd_Indice;
  std::string FDs_Indice;
  std::string FCd_Servico;
  std::string FDs_Servico;
  std::string FValor;
  std::string FQtd_Registro;
};
BOOST_DESCRIBE_STRUCT(TServico, (),
                      (FCd_Indice, FDs_Indice, FCd_Servico, FDs_Servico, FValor, FQtd_Registro))

struct TListaServico {
  static constexpr std::string_view kUnit = "utServico";
  static constexpr std::string_view kClass = "TListaServico";
  TransferArray<TServico> FListaServico;
};
BOOST_DESCRIBE_STRUCT(TListaServico, (), (FListaServico))

}  // namespace transfer
