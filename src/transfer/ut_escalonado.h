#pragma once

// Unit utEscalonado: the quantity tiers of a product, each with its unit price.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

// One tier: from FQtd_Minima to FQtd_Maxima units the unit price is FValor.
// The devices' class has an array of further tiers, which is always empty.
struct TEscalonadoItens {
  static constexpr std::string_view kUnit = "utEscalonado";
  static constexpr std::string_view kClass = "TEscalonadoItens";
  std::string FCd_Escalonado;
  std::string FQtd_Minima;
  std::string FQtd_Maxima;
  std::string FValor;
  TransferArray<TEscalonadoItens> FEscalonadoItens;
};
BOOST_DESCRIBE_STRUCT(TEscalonadoItens, (),
                      (FCd_Escalonado, FQtd_Minima, FQtd_Maxima, FValor, FEscalonadoItens))

struct TEscalonado {
  static constexpr std::string_view kUnit = "utEscalonado";
  static constexpr std::string_view kClass = "TEscalonado";
  std::string FCd_Produto;
  std::string FQtd_Registro;
  TransferArray<TEscalonadoItens> FEscalonadoItens;
};
BOOST_DESCRIBE_STRUCT(TEscalonado, (), (FCd_Produto, FQtd_Registro, FEscalonadoItens))

struct TListaEscalonado {
  static constexpr std::string_view kUnit = "utEscalonado";
  static constexpr std::string_view kClass = "TListaEscalonado";
  TransferArray<TEscalonado> FListaEscalonado;
};
BOOST_DESCRIBE_STRUCT(TListaEscalonado, (), (FListaEscalonado))

}  // namespace transfer
