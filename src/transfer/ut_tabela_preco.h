/*
 * Declares the price-table row and its list, both described to Boost.Describe for the generic JSON
 * code.
 */
#pragma once

// Unit utTabela_Preco: the price tables an operator may apply today.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

// Ten text fields, FQtd_Registro among them for count mode, and FSupervisao and FNivel_Aprovacao
// share their names with fields of TOperador in utOperador.
struct TTabela_Preco {
  static constexpr std::string_view kUnit = "utTabela_Preco";
  static constexpr std::string_view kClass = "TTabela_Preco";
  std::string FAo_Vl_Custo;
  std::string FLucro_Produto;
  std::string FNreg_Itens;
  std::string FCd_Tabela;
  std::string FCd_Grupo;
  std::string FCd_Categoria;
  std::string FSupervisao;
  std::string FNivel_Aprovacao;
  std::string FCor;
  std::string FQtd_Registro;
};
// Lists all ten members, so the describe-based code reaches each one.
BOOST_DESCRIBE_STRUCT(TTabela_Preco, (),
                      (FAo_Vl_Custo, FLucro_Produto, FNreg_Itens, FCd_Tabela, FCd_Grupo,
                       FCd_Categoria, FSupervisao, FNivel_Aprovacao, FCor, FQtd_Registro))

struct TListaTabela_Preco {
  static constexpr std::string_view kUnit = "utTabela_Preco";
  static constexpr std::string_view kClass = "TListaTabela_Preco";
  TransferArray<TTabela_Preco> FListaTabela_Preco;
};
BOOST_DESCRIBE_STRUCT(TListaTabela_Preco, (), (FListaTabela_Preco))

}  // namespace transfer
