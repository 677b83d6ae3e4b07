#pragma once

// Unit utOperador: the operators allowed on mobile devices, with the password
// the devices check and the stock and price table each one works with.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

struct TOperador {
  static constexpr std::string_view kUnit = "utOperador";
  static constexpr std::string_view kClass = "TOperador";
  std::string FCd_Operador;
  std::string FNo_Operador;
  std::string FSenha;
  std::string FSupervisao;
  std::string FNivel_Aprovacao;
  std::string FCd_Categoria;
  std::string FTabela_Preco;
  std::string FAo_Ambiental;
  std::string FCd_Estoque;
  std::string FAo_Libera_Rel_Comissao;
  std::string FQtd_Registro;
  std::string FAo_Ordem_Sequencial;
};
BOOST_DESCRIBE_STRUCT(TOperador, (),
                      (FCd_Operador, FNo_Operador, FSenha, FSupervisao, FNivel_Aprovacao,
                       FCd_Categoria, FTabela_Preco, FAo_Ambiental, FCd_Estoque,
                       FAo_Libera_Rel_Comissao, FQtd_Registro, FAo_Ordem_Sequencial))

struct TListaOperador {
  static constexpr std::string_view kUnit = "utOperador";
  static constexpr std::string_view kClass = "TListaOperador";
  TransferArray<TOperador> FListaOperador;
};
BOOST_DESCRIBE_STRUCT(TListaOperador, (), (FListaOperador))

}  // namespace transfer
