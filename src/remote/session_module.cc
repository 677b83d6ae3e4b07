/*
 * Implements the per-session call context, leasing a pool connection lazily within a call and
 * returning it when the call ends. connection() leases at most once per call and attaches the
 * cancellation. lease_and_report() records each outcome in link_, so a log line appears only when
 * the outcome changes. end_call() undoes both and is also run by the destructor.
 */
#include "remote/session_module.h"

#include <exception>

#include "db/call_cancellation.h"
#include "db/connection.h"

namespace remote {

SessionModule::SessionModule(db::ConnectionPool& pool, LogSink log, const ServiceOptions& options,
                             const db::CallCancellation* cancellation)
    : pool_(pool), log_(std::move(log)), options_(options), cancellation_(cancellation) {
  this->log("ServerMethods - Criando FDPrincipal");
}

SessionModule::~SessionModule() { end_call(); }

db::Connection& SessionModule::connection() {
  if (!lease_) {
    // Checked before leasing, so a cancelled call takes no new connection from the pool.
    if (cancellation_) cancellation_->check();
    lease_.emplace(lease_and_report());
    (*lease_)->set_cancellation(cancellation_);
  }
  return **lease_;
}

db::ConnectionPool::Lease SessionModule::lease_and_report() {
  try {
    db::ConnectionPool::Lease lease = pool_.lease();
    // link_ starts as kUntried, so the first successful lease always logs.
    if (link_ != Link::kConnected) log("ServerMethods - FDPrincipal conectado");
    link_ = Link::kConnected;
    return lease;
  } catch (const std::exception& error) {
    if (link_ != Link::kFailed) {
      log(std::string("Problema ao se conectar no banco de dados - FDConnection! Erro: ") +
          error.what());
    }
    link_ = Link::kFailed;
    throw;
  }
}

void SessionModule::log(const std::string& text) {
  if (log_) log_(text);
}

void SessionModule::end_call() noexcept {
  if (!lease_) return;
  try {
    // Rolled back so that a transaction the method left open does not go back into the pool with
    // the connection.
    if ((*lease_)->in_transaction()) (*lease_)->rollback();
  } catch (const std::exception&) {
    // The pool checks the link when it leases the connection again.
  }
  (*lease_)->set_cancellation(nullptr);
  lease_.reset();
}

}  // namespace remote
