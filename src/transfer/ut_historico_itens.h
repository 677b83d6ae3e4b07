#pragma once

// Unit utHistorico_Itens: for the counter sales and budgets of the last
// history download, the products still to deliver or returned.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

// FVl_Unitario is a money text ("1.234,50").
struct THistorico_Itens_Produto {
  static constexpr std::string_view kUnit = "utHistorico_Itens";
  static constexpr std::string_view kClass = "THistorico_Itens_Produto";
  std::string FCd_Produto;
  std::string FCd_Produto_Original;
  std::string FNo_Produto;
  std::string FQuantidade;
  std::string FQtd_Entregar;
  std::string FQtd_Devolucao;
  std::string FVl_Unitario;
};
BOOST_DESCRIBE_STRUCT(THistorico_Itens_Produto, (),
                      (FCd_Produto, FCd_Produto_Original, FNo_Produto, FQuantidade, FQtd_Entregar,
                       FQtd_Devolucao, FVl_Unitario))

// No count field: this list has no count mode.
struct THistorico_Itens {
  static constexpr std::string_view kUnit = "utHistorico_Itens";
  static constexpr std::string_view kClass = "THistorico_Itens";
  std::string FCodigo;
  std::string FTipo;
  std::string FCd_Cliente;
  TransferArray<THistorico_Itens_Produto> FHistorico_Itens_Produto;
};
BOOST_DESCRIBE_STRUCT(THistorico_Itens, (), (FCodigo, FTipo, FCd_Cliente, FHistorico_Itens_Produto))

struct TListaHistorico_Itens {
  static constexpr std::string_view kUnit = "utHistorico_Itens";
  static constexpr std::string_view kClass = "TListaHistorico_Itens";
  TransferArray<THistorico_Itens> FListaHistorico_Itens;
};
BOOST_DESCRIBE_STRUCT(TListaHistorico_Itens, (), (FListaHistorico_Itens))

}  // namespace transfer
