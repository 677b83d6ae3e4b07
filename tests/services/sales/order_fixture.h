#pragma once

// Orders as a device builds them, and what an upload left in the stand-in,
// for the order upload and cancellation tests. The rows come from the demo of
// 942_sales_orders_demo.sql: operator 1201 (warehouse of company 1),
// customers 12001-12003, products 12101-12105 (12105 a kit of 12103 and
// 12104), services 12201-12202, payment forms 1201 (cash) and 1202 (three
// due dates, 2.5 % surcharge). Customer 12099 and product 12199 do not exist.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/connection.h"
#include "support/standin.h"
#include "transfer/envelope_writer.h"
#include "transfer/ut_pedido.h"

namespace sales_test {

inline constexpr const char* kOperator = "1201";
inline constexpr const char* kMissingCustomer = "12099";

inline std::unique_ptr<transfer::TItensPedido> item(const std::string& produto,
                                                    const std::string& quantidade,
                                                    const std::string& preco) {
  auto line = std::make_unique<transfer::TItensPedido>();
  line->FCd_Venda = "1";
  line->FCd_Produto = produto;
  line->FQtd_Produto = quantidade;
  line->FVl_Unitario = preco;
  line->FCd_Contrato = "0";
  return line;
}

inline std::unique_ptr<transfer::TItensPedidoServico> service(const std::string& servico,
                                                              const std::string& quantidade,
                                                              const std::string& preco) {
  auto line = std::make_unique<transfer::TItensPedidoServico>();
  line->FCd_Servico = servico;
  line->FQtd_Servico = quantidade;
  line->FVl_Unitario = preco;
  line->FCd_Contrato = "0";
  return line;
}

// A new document of `kind` for customer 12001 by operator 1201, payment form
// 1202 and type 1, without items.
inline std::unique_ptr<transfer::TPedido> order(const std::string& kind,
                                                const std::string& cliente = "12001") {
  auto pedido = std::make_unique<transfer::TPedido>();
  pedido->FCd_Venda = "77";
  pedido->FCd_Cliente = cliente;
  pedido->FData = "13/12/2026";
  pedido->FCd_Operador = kOperator;
  pedido->FCd_Forma_Pagto = "1202";
  pedido->FCd_Tipo_Pagto = "1";
  pedido->FVl_Total = "1234.5";
  pedido->FDinamico_Cliente = "Cliente do balcão";
  pedido->FDinamico1 = "campo 1";
  pedido->FDinamico2 = "";
  pedido->FObservacao = "entregar pela manhã";
  pedido->FCd_Estoque = "1201";
  pedido->FTipo_Pedido = kind;
  pedido->FStatus = "A";
  pedido->FEncerrarPedido = "N";
  pedido->FNr_Documento_Financeiro = "FIN-77";
  return pedido;
}

// The order the kind tests upload: 2 × paint at 150,5 (written with a
// comma), 1 kit at 400 (with a point) and, except for counter sales, one
// delivery service at 80.
inline std::unique_ptr<transfer::TPedido> standard_order(const std::string& kind) {
  auto pedido = order(kind);
  pedido->FItensPedido.push_back(item("12102", "2", "150,5"));
  pedido->FItensPedido.push_back(item("12105", "1", "400.00"));
  if (kind != "V") pedido->FItensPedidoServico.push_back(service("12201", "1", "80"));
  return pedido;
}

inline transfer::TListaPedido list_of(std::vector<std::unique_ptr<transfer::TPedido>> pedidos) {
  transfer::TListaPedido lista;
  for (auto& pedido : pedidos) lista.FListaPedido.push_back(std::move(pedido));
  return lista;
}

inline transfer::TListaPedido list_of(std::unique_ptr<transfer::TPedido> pedido) {
  std::vector<std::unique_ptr<transfer::TPedido>> pedidos;
  pedidos.push_back(std::move(pedido));
  return list_of(std::move(pedidos));
}

// Reads what uploads left behind, on a connection of its own.
class OrderRows {
 public:
  OrderRows() : db_(test_support::standin_settings()) {}

  db::Connection& db() { return db_; }

  // The one value of a statement that returns one row and one column ("" for NULL).
  std::string value(const std::string& sql, const db::Params& params = {}) {
    const db::ResultSet rows = db_.query(sql, params);
    return rows.empty() ? std::string("<sem linha>") : rows.row(0).text(0);
  }

  // Each row of a statement as its columns' texts joined by "|" (decimals
  // with a comma and no trailing zeros, NULL as nothing).
  std::vector<std::string> lines(const std::string& sql, const db::Params& params = {}) {
    std::vector<std::string> result;
    const db::ResultSet rows = db_.query(sql, params);
    for (const db::Row& row : rows.rows()) {
      std::string line;
      for (std::size_t i = 0; i < row.size(); ++i) line += (i == 0 ? "" : "|") + row.text(i);
      result.push_back(line);
    }
    return result;
  }

  std::int64_t count(const std::string& sql, const db::Params& params = {}) {
    return std::stoll(value("SELECT COUNT(*) FROM " + sql, params));
  }

  // Rows in every table an upload writes: "nothing was committed" is this
  // map unchanged.
  std::map<std::string, std::int64_t> all_counts() {
    std::map<std::string, std::int64_t> counts;
    for (const char* table :
         {"COTACAO", "PECAS_COTACAO", "SERVICOS_COTACAO", "VENDAS_BALCAO", "ITENS_VENDA_BALCAO",
          "COTACAO_NEW", "PECAS_COTACAO_NEW", "SERVICOS_COTACAO_NEW", "ORCAMENTO",
          "PECAS_ORCAMENTO", "SERVICOS_ORCAMENTO", "ITENS_VENDA_COMPOSTO", "VENCIMENTO_PEDIDO",
          "MENSAGEM_AVISO_MOBILE", "PEDIDO_CANCELADO"}) {
      counts[table] = count(table);
    }
    return counts;
  }

 private:
  db::Connection db_;
};

}  // namespace sales_test
