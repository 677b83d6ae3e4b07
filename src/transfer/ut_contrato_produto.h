#pragma once

// Unit utContratoProduto: the priced items of the contracts in force for an
// operator's customers.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

// FTipo_Item: "P" product, "S" service, "L" product account class, "G"
// product group, FCd_Produto naming the item of that kind. FTp_Contrato: "C"
// the customer's own contract, "P" a standard contract assigned to it.
struct TContratoProduto {
  static constexpr std::string_view kUnit = "utContratoProduto";
  static constexpr std::string_view kClass = "TContratoProduto";
  std::string FTipo_Item;
  std::string FNreg;
  std::string FCd_Produto;
  std::string FForma_Vl;
  std::string FValor;
  std::string FAlteraValor;
  std::string FCd_Cliente;
  std::string FQtd_Registro;
  std::string FTp_Contrato;
};
BOOST_DESCRIBE_STRUCT(TContratoProduto, (),
                      (FTipo_Item, FNreg, FCd_Produto, FForma_Vl, FValor, FAlteraValor, FCd_Cliente,
                       FQtd_Registro, FTp_Contrato))

struct TListaContratoProduto {
  static constexpr std::string_view kUnit = "utContratoProduto";
  static constexpr std::string_view kClass = "TListaContratoProduto";
  TransferArray<TContratoProduto> FListaContratoProduto;
};
BOOST_DESCRIBE_STRUCT(TListaContratoProduto, (), (FListaContratoProduto))

}  // namespace transfer
