#pragma once

#include <memory>
#include <string>

#include "transfer/ut_cliente.h"

namespace transfer_test {

// A customer list of `clientes` customers, each with `enderecos` addresses and
// `contatos` contacts, every text filled from the customer's code so that two
// elements never look alike.
std::unique_ptr<transfer::TListaCliente> sample_clientes(int clientes, int enderecos, int contatos);

}  // namespace transfer_test
