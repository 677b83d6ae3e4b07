/*
 * Declares the product row and its list, and the describe list below names all 25 members in
 * declared order, so a field added to the struct must also be added there to reach the JSON.
 */
#pragma once

// Unit utProduto: the products an operator may sell, with price, stock,
// minimum quantity and the ERP's dynamic fields.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

// One sellable product held as text: codes, prices, quantities and the ERP's eight dynamic fields
// FDinamico1 to FDinamico8.
struct TProduto {
  static constexpr std::string_view kUnit = "utProduto";
  static constexpr std::string_view kClass = "TProduto";
  std::string FCd_Produto;
  std::string FCd_Original;
  std::string FCd_Barra;
  std::string FNo_Produto;
  std::string FValor;
  std::string FMenorValor;
  std::string FCd_Grupo;
  std::string FImagem;  // always empty here: pictures travel in utImagem_Produto
  std::string FQtd_Minima;
  std::string FAo_Multiplo_Venda_Minima;
  std::string FQtd_Estoque;
  std::string FVl_Custo;
  // Holds the row count in count mode, not a product quantity, since the stock is FQtd_Estoque.
  std::string FQtd_Registro;
  std::string FCd_Estoque;
  std::string FDinamico1;
  std::string FDinamico2;
  std::string FDinamico3;
  std::string FDinamico4;
  std::string FDinamico5;
  std::string FDinamico6;
  std::string FDinamico7;
  std::string FDinamico8;
  std::string FCd_Plano_Contas_Produto;
  std::string FObriga_Observacao_Venda_Mobile;
  std::string FCd_Adicional;
};
// Boost.Describe reports the members in the order listed here.
BOOST_DESCRIBE_STRUCT(TProduto, (),
                      (FCd_Produto, FCd_Original, FCd_Barra, FNo_Produto, FValor, FMenorValor,
                       FCd_Grupo, FImagem, FQtd_Minima, FAo_Multiplo_Venda_Minima, FQtd_Estoque,
                       FVl_Custo, FQtd_Registro, FCd_Estoque, FDinamico1, FDinamico2, FDinamico3,
                       FDinamico4, FDinamico5, FDinamico6, FDinamico7, FDinamico8,
                       FCd_Plano_Contas_Produto, FObriga_Observacao_Venda_Mobile, FCd_Adicional))

struct TListaProduto {
  // kUnit and kClass name the unit and class as constant text, and the list shares the row's
  // kUnit.
  static constexpr std::string_view kUnit = "utProduto";
  static constexpr std::string_view kClass = "TListaProduto";
  TransferArray<TProduto> FListaProduto;
};
BOOST_DESCRIBE_STRUCT(TListaProduto, (), (FListaProduto))

}  // namespace transfer
