#pragma once

// Unit utFotos: pictures a device sends (documents, products, the operator,
// consent forms), each with the scanned code that says what it belongs to.

#include <memory>
#include <string>
#include <string_view>

#include "transfer/list_reader.h"
#include "transfer/transfer_class.h"

namespace transfer {

struct TFotos {
  static constexpr std::string_view kUnit = "utFotos";
  static constexpr std::string_view kClass = "TFotos";
  std::string FScanner;  // prefix of 7 characters, then the key
  std::string FCd_Operador;
  std::string FDt_Foto;
  std::string FNome_Arquivo;
  std::string FFoto;  // the picture's bytes in Base64
  std::string FLatitude;
  std::string FLongitude;
};
BOOST_DESCRIBE_STRUCT(TFotos, (),
                      (FScanner, FCd_Operador, FDt_Foto, FNome_Arquivo, FFoto, FLatitude,
                       FLongitude))

struct TListaFotos {
  static constexpr std::string_view kUnit = "utFotos";
  static constexpr std::string_view kClass = "TListaFotos";
  TransferArray<TFotos> FListaFotos;
};
BOOST_DESCRIBE_STRUCT(TListaFotos, (), (FListaFotos))

// SincronizarFotos reads its argument through from_json<TListaFotos>, made once in ut_fotos.cc.
extern template std::unique_ptr<TListaFotos> from_json<TListaFotos>(const boost::json::value& json);

}  // namespace transfer
