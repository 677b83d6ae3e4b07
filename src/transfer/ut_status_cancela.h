/*
 * Declares the cancellation-reason row and its list, both described to Boost.Describe for the
 * generic JSON code.
 */
#pragma once

// Unit utStatusCancela: the reasons an order may be cancelled for.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

// A reason held as code and description text, plus the count-mode field FQtd_Registro.
struct TStatusCancela {
  static constexpr std::string_view kUnit = "utStatusCancela";
  static constexpr std::string_view kClass = "TStatusCancela";
  std::string FCd_Motivo;
  std::string FDs_Motivo;
  std::string FQtd_Registro;
};
BOOST_DESCRIBE_STRUCT(TStatusCancela, (), (FCd_Motivo, FDs_Motivo, FQtd_Registro))

struct TListaStatusCancela {
  static constexpr std::string_view kUnit = "utStatusCancela";
  static constexpr std::string_view kClass = "TListaStatusCancela";
  TransferArray<TStatusCancela> FListaStatusCancela;
};
BOOST_DESCRIBE_STRUCT(TListaStatusCancela, (), (FListaStatusCancela))

}  // namespace transfer
