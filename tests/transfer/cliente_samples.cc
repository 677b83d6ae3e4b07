/*
 * Builds customer lists in which every code and text is derived from the customer code and an
 * index, so elements can be told apart.
 */
#include "cliente_samples.h"

namespace transfer_test {
namespace {

std::unique_ptr<transfer::TEnderecoCliente> sample_endereco(const std::string& cliente, int n) {
  auto endereco = std::make_unique<transfer::TEnderecoCliente>();
  // The address code is the customer code, "0" and the index. For customer "1001" and n = 2 it is
  // "100102".
  endereco->FCd_Endereco = cliente + "0" + std::to_string(n);
  endereco->FCd_Cliente = cliente;
  endereco->FDs_Endereco = "Rua " + std::to_string(n) + ", " + cliente;
  endereco->FBairro = "Centro";
  endereco->FCidade = "São Paulo";
  endereco->FCEP = "01000-000";
  endereco->FEstado = "SP";
  endereco->FTp_Endereco = "2";
  endereco->FDs_Tipo_Endereco = "Entrega";
  return endereco;
}

std::unique_ptr<transfer::TContatoCliente> sample_contato(const std::string& cliente, int n) {
  auto contato = std::make_unique<transfer::TContatoCliente>();
  // The contact code uses "9" as the separator instead, so customer "1001" contact 1 is "100191"
  // and never equals an address code of the same customer.
  contato->FCd_Contato = cliente + "9" + std::to_string(n);
  contato->FCd_Cliente = cliente;
  // The name contains double quotes, for example Contato "1", so serialising it exercises
  // escaping.
  contato->FNo_Contato = "Contato \"" + std::to_string(n) + "\"";
  contato->FTelefone = "1133334444";
  contato->FEmail = "contato@exemplo.com.br";
  return contato;
}

}  // namespace

std::unique_ptr<transfer::TListaCliente> sample_clientes(int clientes, int enderecos,
                                                         int contatos) {
  auto lista = std::make_unique<transfer::TListaCliente>();
  for (int i = 1; i <= clientes; ++i) {
    auto cliente = std::make_unique<transfer::TCliente>();
    // Customer codes start at 1001 for i = 1, so the first customer's CPF is "1234567891001".
    const std::string codigo = std::to_string(1000 + i);
    cliente->FCd_Cliente = codigo;
    cliente->FCd_Categoria = "1";
    cliente->FDs_Categoria = "Revenda";
    cliente->FNome_Cliente = "Cliente " + codigo;
    cliente->FCPF = "123456789" + codigo;
    cliente->FTelefone = "1130000000";
    cliente->FEmail = "cliente" + codigo + "@exemplo.com.br";
    cliente->FConsumidorFinal = "N";
    cliente->FTabela_Preco = "1";
    // The discount is a text with a decimal comma and travels unchanged as a string.
    cliente->FLimite_Desconto = "5,5";
    for (int n = 1; n <= enderecos; ++n)
      cliente->FEnderecoCliente.push_back(sample_endereco(codigo, n));
    for (int n = 1; n <= contatos; ++n)
      cliente->FContatoCliente.push_back(sample_contato(codigo, n));
    lista->FListaCliente.push_back(std::move(cliente));
  }
  return lista;
}

}  // namespace transfer_test
