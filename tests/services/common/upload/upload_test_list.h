#pragma once

// A list class of the tests' own for the upload convention, with its JSON.

#include <string>
#include <string_view>

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include "transfer/envelope_reader.h"
#include "transfer/envelope_writer.h"
#include "transfer/transfer_class.h"

namespace upload_test {

struct TTeste {
  static constexpr std::string_view kUnit = "utTeste";
  static constexpr std::string_view kClass = "TTeste";
  std::string FNome;
};
BOOST_DESCRIBE_STRUCT(TTeste, (), (FNome))

struct TListaTeste {
  static constexpr std::string_view kUnit = "utTeste";
  static constexpr std::string_view kClass = "TListaTeste";
  transfer::TransferArray<TTeste> FListaTeste;
};
BOOST_DESCRIBE_STRUCT(TListaTeste, (), (FListaTeste))

// The marshalled list with one element per name.
inline boost::json::value lista_json(std::initializer_list<const char*> nomes) {
  TListaTeste lista;
  for (const char* nome : nomes) {
    lista.FListaTeste.push_back(std::make_unique<TTeste>());
    lista.FListaTeste.back()->FNome = nome;
  }
  return transfer::to_json(&lista);
}

}  // namespace upload_test
