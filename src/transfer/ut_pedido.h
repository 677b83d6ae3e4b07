#pragma once

// Unit utPedido: the documents a sales representative writes on the device
// (quotations, counter sales, service-control quotations, budgets), with
// their product and service items, as SincronizarPedido receives them. Every
// field is text: codes, quantities, prices and flags included.

#include <memory>
#include <string>
#include <string_view>

#include "transfer/list_reader.h"
#include "transfer/transfer_class.h"

namespace transfer {

// One product line.
struct TItensPedido {
  static constexpr std::string_view kUnit = "utPedido";
  static constexpr std::string_view kClass = "TItensPedido";
  std::string FCd_Venda;  // the device's own key; not used by the server
  std::string FCd_Produto;
  std::string FQtd_Produto;      // decimal
  std::string FVl_Unitario;      // decimal
  std::string FNreg_Escalonado;  // quantity-tier row
  std::string FCd_Contrato;      // "0" for none
  std::string FObservacao;
  std::string FVl_Unitario_Escalonado;  // decimal
  std::string FTp_Contrato;
};
BOOST_DESCRIBE_STRUCT(TItensPedido, (),
                      (FCd_Venda, FCd_Produto, FQtd_Produto, FVl_Unitario, FNreg_Escalonado,
                       FCd_Contrato, FObservacao, FVl_Unitario_Escalonado, FTp_Contrato))

// One service line.
struct TItensPedidoServico {
  static constexpr std::string_view kUnit = "utPedido";
  static constexpr std::string_view kClass = "TItensPedidoServico";
  std::string FCd_Venda;  // not used by the server
  std::string FCd_Servico;
  std::string FQtd_Servico;  // decimal
  std::string FVl_Unitario;  // decimal
  std::string FCd_Contrato;  // "0" for none
  std::string FObservacao;
  std::string FTp_Contrato;
};
BOOST_DESCRIBE_STRUCT(TItensPedidoServico, (),
                      (FCd_Venda, FCd_Servico, FQtd_Servico, FVl_Unitario, FCd_Contrato,
                       FObservacao, FTp_Contrato))

// One document.
struct TPedido {
  static constexpr std::string_view kUnit = "utPedido";
  static constexpr std::string_view kClass = "TPedido";
  std::string FCd_Venda;  // not used by the server
  std::string FCd_Cliente;
  std::string FData;  // not used by the server
  std::string FCd_Operador;
  std::string FCd_Forma_Pagto;
  std::string FCd_Tipo_Pagto;
  std::string FVl_Total;  // decimal; the devices write it with a point
  std::string FDinamico_Cliente;
  std::string FDinamico1;
  std::string FDinamico2;
  std::string FObservacao;
  std::string FCd_Estoque;
  std::string FTipo_Pedido;     // "C", "V", "S" or "O"
  std::string FCodigo_Gestao;   // the ERP code of a document sent before; empty for a new one
  std::string FStatus;          // "E": the quotation becomes an order
  std::string FEncerrarPedido;  // "S": close the document after writing it
  std::string FNr_Documento_Financeiro;
  TransferArray<TItensPedido> FItensPedido;
  TransferArray<TItensPedidoServico> FItensPedidoServico;
};
BOOST_DESCRIBE_STRUCT(TPedido, (),
                      (FCd_Venda, FCd_Cliente, FData, FCd_Operador, FCd_Forma_Pagto, FCd_Tipo_Pagto,
                       FVl_Total, FDinamico_Cliente, FDinamico1, FDinamico2, FObservacao,
                       FCd_Estoque, FTipo_Pedido, FCodigo_Gestao, FStatus, FEncerrarPedido,
                       FNr_Documento_Financeiro, FItensPedido, FItensPedidoServico))

struct TListaPedido {
  static constexpr std::string_view kUnit = "utPedido";
  static constexpr std::string_view kClass = "TListaPedido";
  TransferArray<TPedido> FListaPedido;
};
BOOST_DESCRIBE_STRUCT(TListaPedido, (), (FListaPedido))

// SincronizarPedido reads its argument through from_json<TListaPedido>, made once in ut_pedido.cc.
extern template std::unique_ptr<TListaPedido> from_json<TListaPedido>(
    const boost::json::value& json);

}  // namespace transfer
