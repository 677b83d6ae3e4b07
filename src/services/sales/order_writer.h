#pragma once

#include <cstdint>
#include <string>

namespace db {
class Connection;
}
namespace remote {
class CallContext;
}
namespace transfer {
struct TPedido;
}

namespace services::sales {

struct DocumentKind;

// The writing stage of one SincronizarPedido call: writes its documents, one
// write() each, into the transaction open on `connection`, logging each step.
// The company of a document is that of its operator's warehouse, for new and
// existing documents alike.
//
// write() throws on every failure, so that the call rolls back: a database
// error, a device number that is not a decimal or a code that is not an
// integer (db::InvalidSqlValue), a kind outside the map, and a header the ERP
// refuses (logged "Erro ao gerar <name>: <text>", then db::DatabaseError).
// Items and services the ERP refuses are logged and skipped.
class OrderWriter {
 public:
  OrderWriter(remote::CallContext& context, db::Connection& connection);

  void write(const transfer::TPedido& pedido);

  // The code of the last document written; 0 before the first.
  std::int64_t code() const { return code_; }
  // "<name>: <code> gerada com sucesso !" for the last document written.
  std::string success_line() const;

 private:
  std::string company(const transfer::TPedido& pedido);
  void update_header(const DocumentKind& kind, const transfer::TPedido& pedido);
  void generate_header(const DocumentKind& kind, const transfer::TPedido& pedido,
                       const std::string& company);
  void send_notice(const transfer::TPedido& pedido);
  void write_body(const DocumentKind& kind, const transfer::TPedido& pedido,
                  const std::string& company);
  void write_items(const transfer::TPedido& pedido);
  void write_services(const transfer::TPedido& pedido);
  void write_due_dates(const DocumentKind& kind);

  remote::CallContext& context_;
  db::Connection& connection_;
  std::string name_;
  std::int64_t code_ = 0;
};

}  // namespace services::sales
