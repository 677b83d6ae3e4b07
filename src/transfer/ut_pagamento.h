/*
 * Declares the payment row and its list, where one row joins a payment form with a payment type,
 * each given as code and description.
 */
#pragma once

// Unit utPagamento: payment forms and types, for every customer (FCd_Cliente
// empty) or for one customer.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

// FCd_Cliente is the only field saying whose row this is, and when it is empty the row is for
// every customer.
struct TPagamento {
  static constexpr std::string_view kUnit = "utPagamento";
  static constexpr std::string_view kClass = "TPagamento";
  std::string FCd_Cliente;
  std::string FCd_Forma_Pagto;
  std::string FDs_Forma_Pagto;
  std::string FAo_Operacao_Forma_Pagto;
  std::string FCd_Tipo_Pagto;
  std::string FDs_Tipo_Pagto;
  // Holds the row count when the list goes out in count mode.
  std::string FQtd_Registro;
};
BOOST_DESCRIBE_STRUCT(TPagamento, (),
                      (FCd_Cliente, FCd_Forma_Pagto, FDs_Forma_Pagto, FAo_Operacao_Forma_Pagto,
                       FCd_Tipo_Pagto, FDs_Tipo_Pagto, FQtd_Registro))

struct TListaPagamento {
  static constexpr std::string_view kUnit = "utPagamento";
  static constexpr std::string_view kClass = "TListaPagamento";
  TransferArray<TPagamento> FListaPagamento;
};
BOOST_DESCRIBE_STRUCT(TListaPagamento, (), (FListaPagamento))

}  // namespace transfer
