#include "services/common/upload/upload_convention.h"

#include <exception>

#include "db/connection.h"
#include "db/transaction.h"
#include "remote/call_context.h"
#include "remote/operation_aborted.h"

namespace services::upload {

namespace {

constexpr const char* kDashes = "----------------------------";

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
  if (!steps.preparing_line.empty()) context.log(steps.preparing_line);
  try {
    if (steps.convert()) return true;
  } catch (...) {
    context.log(steps.method_name + " - Erro:" + text_of(std::current_exception()));
    throw remote::OperationAborted();
  }
  context.log(steps.missing_message);
  return false;
}

// Stage 2. Returns the upload's result.
bool write(remote::CallContext& context, const UploadSteps& steps) {
  try {
    db::Connection& connection = context.connection();
    db::Transaction transaction(connection);
    try {
      steps.write(connection);
      transaction.commit();
    } catch (...) {
      // Files and log lines first; the guard rolls back when this scope ends.
      if (steps.undo_files) steps.undo_files();
      context.log("Erro: " + text_of(std::current_exception()));
      context.log(kDashes);
      return false;
    }
  } catch (...) {
    // No connection or no transaction: nothing was written.
    context.log("Erro: " + text_of(std::current_exception()));
    context.log(kDashes);
    return false;
  }
  for (const std::string& line : steps.success_lines) context.log(line);
  return true;
}

}  // namespace

bool run_upload(remote::CallContext& context, const UploadSteps& steps) {
  if (!convert(context, steps)) return false;
  return write(context, steps);
}

}  // namespace services::upload
