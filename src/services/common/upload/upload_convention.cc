/*
 * Runs an upload in two stages that share one UploadSteps: convert() turns the argument into a
 * list or aborts the call, and write() runs the writing stage inside one transaction on the call's
 * connection. Stage two starts only when stage one found a list, so a JSON null opens no
 * transaction. Every outcome ends in log lines closed by kClosingDashes, except a conversion
 * failure, which leaves by remote::OperationAborted.
 */
#include "services/common/upload/upload_convention.h"

#include <exception>

#include "db/connection.h"
#include "db/transaction.h"
#include "metrics/server_metrics.h"
#include "remote/call_context.h"
#include "remote/operation_aborted.h"
#include "services/common/closing_dashes.h"

namespace services::upload {

namespace {

// Rethrows the stored error only to read its message; anything not derived from std::exception
// gives "erro desconhecido".
std::string text_of(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    return known.what();
  } catch (...) {
    return "erro desconhecido";
  }
}

// Stage 1. Returns whether there is a list to write.
bool convert(remote::CallContext& context, const UploadSteps& steps) {
  if (!steps.texts.preparing_line.empty()) context.log(steps.texts.preparing_line);
  try {
    if (steps.convert()) return true;
  } catch (...) {
    context.log(steps.texts.method_name + " - Erro:" + text_of(std::current_exception()));
    // The conversion error is logged here, so the abort itself carries no text.
    throw remote::OperationAborted();
  }
  context.log(steps.texts.missing_message);
  return false;
}

void log_failure(remote::CallContext& context, const std::exception_ptr& error) {
  context.log("Erro: " + text_of(error));
  context.log(std::string(kClosingDashes));
}

void log_success(remote::CallContext& context, const std::string& commit_line) {
  if (!commit_line.empty()) context.log(commit_line);
  context.log("Processo Finalizado.");
  context.log(std::string(kClosingDashes));
}

// Stage 2. Returns the upload's result.
bool write(remote::CallContext& context, const UploadSteps& steps) {
  std::string commit_line;
  try {
    db::Connection& connection = context.connection();
    // The transaction lives in the outer try: when the inner catch returns, its destruction rolls
    // back after the files are undone and the failure is logged.
    db::Transaction transaction(connection);
    try {
      commit_line = steps.write(connection);
      transaction.commit();
    } catch (...) {
      // Files and log lines first; the guard rolls back when this scope ends.
      if (steps.undo_files) steps.undo_files();
      log_failure(context, std::current_exception());
      metrics::server_metrics().uploads_rolled_back.add();
      return false;
    }
  } catch (...) {
    // No connection or no transaction: nothing was written.
    log_failure(context, std::current_exception());
    return false;
  }
  // Counted only after commit() returned; a rollback counts in uploads_rolled_back instead.
  metrics::server_metrics().uploads_committed.add();
  log_success(context, commit_line);
  return true;
}

}  // namespace

bool run_upload(remote::CallContext& context, const UploadSteps& steps) {
  if (!convert(context, steps)) return false;
  return write(context, steps);
}

}  // namespace services::upload
