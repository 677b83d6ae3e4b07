#pragma once

#include <optional>
#include <string>

#include "db/connection_pool.h"
#include "remote/call_context.h"
#include "remote/log_sink.h"

namespace db {
class CallCancellation;
}

namespace remote {

// The per-session TServerMethods1: what the published methods of one session
// work with. It holds no database connection between calls: connection()
// leases one from the pool on first use within a call, and end_call() gives it
// back, so a session costs memory, not a connection, and opening one costs no
// database round trip (a call that never touches the database, EchoString,
// never reaches it).
//
// Not thread-safe: the session layer runs one call of a session at a time.
class SessionModule : public CallContext {
 public:
  // Logs "ServerMethods - Criando FDPrincipal". The database is reached only
  // when a call first needs it (connection()).
  // `cancellation`, when given, is the server's: once raised, connection()
  // refuses and the leased connection refuses every further statement and
  // commit (see db::CallCancellation).
  // `pool`, `options` and `cancellation` must outlive the module.
  SessionModule(db::ConnectionPool& pool, LogSink log, const ServiceOptions& options,
                const db::CallCancellation* cancellation = nullptr);
  ~SessionModule() override;
  SessionModule(const SessionModule&) = delete;
  SessionModule& operator=(const SessionModule&) = delete;

  // Leases a connection on first use within a call. A lease whose outcome
  // differs from the session's previous one (the first always does) logs
  // "ServerMethods - FDPrincipal conectado", or, when it fails, "Problema ao se
  // conectar no banco de dados - FDConnection! Erro: " and the error; so the
  // log shows the session's link coming and going, not every call.
  // Throws db::DatabaseError when no connection can be had, or when the call
  // has been cancelled.
  db::Connection& connection() override;
  void log(const std::string& text) override;
  const ServiceOptions& options() const override { return options_; }

  // Ends the current call: rolls back a transaction the method left open,
  // detaches the cancellation and returns the leased connection to the pool.
  // Never throws.
  void end_call() noexcept;

 private:
  enum class Link { kUntried, kConnected, kFailed };

  db::ConnectionPool::Lease lease_and_report();

  db::ConnectionPool& pool_;
  LogSink log_;
  const ServiceOptions& options_;
  const db::CallCancellation* cancellation_;
  std::optional<db::ConnectionPool::Lease> lease_;
  Link link_ = Link::kUntried;  // how the session's previous lease went
};

}  // namespace remote
