#include "remote/session_module.h"

#include <exception>

#include "db/connection.h"

namespace remote {

SessionModule::SessionModule(db::ConnectionPool& pool, LogSink log, const ServiceOptions& options)
    : pool_(pool), log_(std::move(log)), options_(options) {
  check_database();
}

SessionModule::~SessionModule() { end_call(); }

void SessionModule::check_database() {
  this->log("ServerMethods - Criando FDPrincipal");
  try {
    db::ConnectionPool::Lease probe = pool_.lease();
    this->log("ServerMethods - FDPrincipal conectado");
  } catch (const std::exception& error) {
    this->log(std::string("Problema ao se conectar no banco de dados - FDConnection! Erro: ") +
              error.what());
  }
}

db::Connection& SessionModule::connection() {
  if (!lease_) lease_.emplace(pool_.lease());
  return **lease_;
}

void SessionModule::log(const std::string& text) {
  if (log_) log_(text);
}

void SessionModule::end_call() noexcept {
  if (!lease_) return;
  try {
    if ((*lease_)->in_transaction()) (*lease_)->rollback();
  } catch (const std::exception&) {
    // The pool checks the link when it leases the connection again.
  }
  lease_.reset();
}

}  // namespace remote
