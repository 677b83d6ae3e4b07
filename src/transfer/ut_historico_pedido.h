#pragma once

// Unit utHistorico_Pedido: an operator's recent documents per customer
// (counter sales, budgets, open quotations), each with its products. Values
// are money texts ("1.234,50").

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

struct THistorico_Pedido_Itens {
  static constexpr std::string_view kUnit = "utHistorico_Pedido";
  static constexpr std::string_view kClass = "THistorico_Pedido_Itens";
  std::string FCd_Produto;
  std::string FNo_Produto;
  std::string FQuantidade;
  std::string FValor_Unitario;
  std::string FValor_Total;
  std::string FQtd_Devolucao;
};
BOOST_DESCRIBE_STRUCT(THistorico_Pedido_Itens, (),
                      (FCd_Produto, FNo_Produto, FQuantidade, FValor_Unitario, FValor_Total,
                       FQtd_Devolucao))

// FTipo: "Venda balcão", "Orçamento" or "Cotação". FNota_Fiscal is "0" when
// there is no invoice; FCd_Logistica is never filled.
struct THistorico_Pedido {
  static constexpr std::string_view kUnit = "utHistorico_Pedido";
  static constexpr std::string_view kClass = "THistorico_Pedido";
  std::string FTipo;
  std::string FCodigo;
  std::string FData;
  std::string FCd_Cliente;
  std::string FValor;
  std::string FStatus;
  std::string FHistorico;
  std::string FNota_Fiscal;
  std::string FCd_Logistica;
  std::string FVl_Devolucao;
  std::string FData_NF;
  std::string FNo_Transportadora;
  std::string FVl_Conferido;
  std::string FVl_Produto;
  std::string FQtd_Registro;
  TransferArray<THistorico_Pedido_Itens> FHistorico_Pedido_Itens;
};
BOOST_DESCRIBE_STRUCT(THistorico_Pedido, (),
                      (FTipo, FCodigo, FData, FCd_Cliente, FValor, FStatus, FHistorico,
                       FNota_Fiscal, FCd_Logistica, FVl_Devolucao, FData_NF, FNo_Transportadora,
                       FVl_Conferido, FVl_Produto, FQtd_Registro, FHistorico_Pedido_Itens))

struct TListaHistorico_Pedido {
  static constexpr std::string_view kUnit = "utHistorico_Pedido";
  static constexpr std::string_view kClass = "TListaHistorico_Pedido";
  TransferArray<THistorico_Pedido> FListaHistorico_Pedido;
};
BOOST_DESCRIBE_STRUCT(TListaHistorico_Pedido, (), (FListaHistorico_Pedido))

}  // namespace transfer
