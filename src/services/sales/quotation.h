#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/picture.h"

namespace services::sales {

// One listed piece of a quotation, in the text form of the database layer
// (decimal comma, no grouping).
struct QuotationItem {
  std::string cd_produto;
  std::string cd_produto_original;
  std::string no_produto;
  std::string quantidade;
  std::string vl_unitario_acres;
  std::string vl_total_liquido;
};

// What the quotation document shows. Every text is empty when the quotation
// code matched nothing. Values are in the database layer's text form; the
// document puts money into the currency form.
struct Quotation {
  // Issuing company.
  std::string nome_empresa;
  std::string endereco_empresa;
  std::string dados_empresa;
  std::optional<report::Picture> logotipo;

  std::string cd_cotacao;
  std::string dt_cotacao;

  // Customer and the quotation's address.
  std::string nome_cliente;
  std::string rg;
  std::string cpf;
  std::string ds_endereco;
  std::string nr_endereco;
  std::string bairro;
  std::string cidade;
  std::string estado;
  std::string email;
  std::string telefone;
  std::string celular;

  // Payment form and type names.
  std::string descricao_forma_pagto;
  std::string ds_tipo_pagto;

  std::vector<QuotationItem> items;

  // Totals: the three sums are the server's over the listed items.
  std::string soma_vl_total_liquido;
  std::string vl_frete;
  std::string vl_total_desconto;
  std::string soma_vl_ipi;
  std::string soma_vl_icms_sub;
  std::string valor_total_proposta;

  // When the document was printed, "dd/mm/yyyy hh:mm:ss".
  std::string impresso_em;
};

}  // namespace services::sales
