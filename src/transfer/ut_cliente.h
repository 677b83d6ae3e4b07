/*
 * Declares the utCliente transfer classes: a list holder of customers, where each customer holds
 * an array of addresses and an array of contacts. Every scalar is a std::string and every nested
 * level is a TransferArray, so the generic envelope writer and reader handle these types from
 * their BOOST_DESCRIBE_STRUCT lists alone. The order of each list is the key order on the wire.
 * Each class's envelope type is utCliente, a dot, then the class name.
 */
#pragma once

// Unit utCliente: the customers an operator may sell to, with their addresses
// and contacts.

#include <string>
#include <string_view>

#include "transfer/transfer_class.h"

namespace transfer {

struct TEnderecoCliente {
  static constexpr std::string_view kUnit = "utCliente";
  static constexpr std::string_view kClass = "TEnderecoCliente";
  std::string FCd_Endereco;
  std::string FCd_Cliente;
  std::string FDs_Endereco;
  std::string FBairro;
  std::string FCidade;
  std::string FCEP;
  std::string FEstado;
  std::string FPonto_Ref;
  std::string FTp_Endereco;
  std::string FDs_Tipo_Endereco;
};
// Only the fields named here are written, and the reader refuses any key not named here, so a new
// field must be added to this list too.
BOOST_DESCRIBE_STRUCT(TEnderecoCliente, (),
                      (FCd_Endereco, FCd_Cliente, FDs_Endereco, FBairro, FCidade, FCEP, FEstado,
                       FPonto_Ref, FTp_Endereco, FDs_Tipo_Endereco))

struct TContatoCliente {
  static constexpr std::string_view kUnit = "utCliente";
  static constexpr std::string_view kClass = "TContatoCliente";
  std::string FCd_Contato;
  std::string FCd_Cliente;
  std::string FNo_Contato;
  std::string FTelefone;
  std::string FRamal;
  std::string FEmail;
};
BOOST_DESCRIBE_STRUCT(TContatoCliente, (),
                      (FCd_Contato, FCd_Cliente, FNo_Contato, FTelefone, FRamal, FEmail))

struct TCliente {
  static constexpr std::string_view kUnit = "utCliente";
  static constexpr std::string_view kClass = "TCliente";
  std::string FCd_Cliente;
  std::string FCd_Categoria;
  std::string FDs_Categoria;
  std::string FNome_Cliente;
  std::string FApelido;
  std::string FCPF;
  std::string FTelefone;
  std::string FCelular;
  std::string FEmail;
  std::string FConsumidorFinal;
  std::string FTabela_Preco;
  std::string FQtd_Registro;
  std::string FLimite_Desconto;
  // A null element is written as JSON null, and an empty array is written as null rather than [].
  TransferArray<TEnderecoCliente> FEnderecoCliente;
  TransferArray<TContatoCliente> FContatoCliente;
};
BOOST_DESCRIBE_STRUCT(TCliente, (),
                      (FCd_Cliente, FCd_Categoria, FDs_Categoria, FNome_Cliente, FApelido, FCPF,
                       FTelefone, FCelular, FEmail, FConsumidorFinal, FTabela_Preco, FQtd_Registro,
                       FLimite_Desconto, FEnderecoCliente, FContatoCliente))

struct TListaCliente {
  static constexpr std::string_view kUnit = "utCliente";
  static constexpr std::string_view kClass = "TListaCliente";
  // This is the only field, as list_holder_traits requires, and its name is the JSON key of the
  // list.
  TransferArray<TCliente> FListaCliente;
};
BOOST_DESCRIBE_STRUCT(TListaCliente, (), (FListaCliente))

}  // namespace transfer
