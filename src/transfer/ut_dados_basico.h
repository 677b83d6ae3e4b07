#pragma once

// Unit utDadosBasico: the server date and the control date a configured
// number of days ahead.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

struct TDadosBasico {
  static constexpr std::string_view kUnit = "utDadosBasico";
  static constexpr std::string_view kClass = "TDadosBasico";
  std::string FData;
  std::string FDataControle;
};
BOOST_DESCRIBE_STRUCT(TDadosBasico, (), (FData, FDataControle))

struct TListaDadosBasico {
  static constexpr std::string_view kUnit = "utDadosBasico";
  static constexpr std::string_view kClass = "TListaDadosBasico";
  TransferArray<TDadosBasico> FListaDadosBasico;
};
BOOST_DESCRIBE_STRUCT(TListaDadosBasico, (), (FListaDadosBasico))

}  // namespace transfer
