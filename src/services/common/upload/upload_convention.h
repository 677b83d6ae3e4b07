#pragma once

#include <functional>
#include <string>
#include <vector>

namespace db {
class Connection;
}
namespace remote {
class CallContext;
}

namespace services::upload {

// What one upload method (SincronizarXxx) brings to the convention that all of
// them share. The method keeps its converted list in its own variables; the
// steps reach it by capture.
struct UploadSteps {
  // The method's name, first word of the conversion failure line.
  std::string method_name;
  // The line logged before converting (for example "Criando variáveis para
  // receber logísticas..."); nothing is logged when empty.
  std::string preparing_line;
  // The line logged when the argument was a JSON null; ends in " não associada!".
  std::string missing_message;
  // Converts the JSON argument; returns false when it was a JSON null. Any
  // exception is a conversion failure.
  std::function<bool()> convert;
  // Writes the converted list inside the open transaction.
  std::function<void(db::Connection&)> write;
  // Logged in order after a successful commit ("Commit - ... com êxito !",
  // "Processo Finalizado.", dashes, as the method says).
  std::vector<std::string> success_lines;
  // Called first when the writing stage fails (before the error lines and the
  // rollback); uploads with pictures delete the files they wrote. May be empty.
  std::function<void()> undo_files;
};

// Runs an upload in its two stages:
// 1. Conversion: logs preparing_line and calls convert(). A failure logs
//    method_name + " - Erro:" + the error text and throws
//    remote::OperationAborted (the device gets an error reply). A JSON null
//    logs missing_message and returns false; no transaction is opened.
// 2. Writing: opens one transaction on the call's connection, calls write(),
//    commits, logs success_lines and returns true. On any failure (the
//    connection, write(), the commit): calls undo_files, logs "Erro: " + the
//    error text and "----------------------------", rolls back and returns false.
bool run_upload(remote::CallContext& context, const UploadSteps& steps);

}  // namespace services::upload
