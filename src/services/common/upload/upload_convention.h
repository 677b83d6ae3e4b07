#pragma once

// The convention every upload method (SincronizarXxx) follows. An upload names
// its list class, its texts and what it writes:
//
//   bool SincronizarFotos(remote::CallContext& context, const boost::json::value& JSONFotos) {
//     PictureStore store(context);
//     return upload::run_upload<transfer::TListaFotos>(
//         context, JSONFotos, kTexts,
//         [&](db::Connection& connection, const transfer::TListaFotos& fotos) {
//           ...                      // statements of the writing stage
//           return std::string();    // or "Commit - ... com êxito !"
//         },
//         [&] { store.delete_written_files(); });
//   }
//
// The conversion is the convention's; an upload never converts its argument
// itself and never sees the JSON library.

#include <functional>
#include <memory>
#include <string>

#include <boost/json/fwd.hpp>

#include "transfer/list_reader.h"

namespace db {
class Connection;
}
namespace remote {
class CallContext;
}

namespace services::upload {

// The texts of one upload method.
struct UploadTexts {
  // The method's name, first word of the conversion failure line.
  std::string method_name;
  // Logged before converting (for example "Criando variáveis para receber
  // logísticas..."); nothing is logged when empty.
  std::string preparing_line;
  // Logged when the argument is a JSON null; ends in " não associada!".
  std::string missing_message;
};

// The writing stage: writes `list` inside the open transaction and returns the
// line logged right after the commit ("Commit - ... com êxito !"), "" for none.
template <class List>
using WriteList = std::function<std::string(db::Connection& connection, const List& list)>;

// Deletes the files a failed writing stage wrote (uploads with pictures).
using UndoFiles = std::function<void()>;

// The convention with the list already typed away; run_upload<List> fills it.
struct UploadSteps {
  UploadTexts texts;
  // Converts the argument; false for a JSON null. Any exception is a
  // conversion failure.
  std::function<bool()> convert;
  // The writing stage; returns the commit line.
  std::function<std::string(db::Connection&)> write;
  UndoFiles undo_files;
};

// Runs an upload in its two stages:
// 1. Conversion: logs preparing_line and converts. A failure logs
//    method_name + " - Erro:" + the error text and throws
//    remote::OperationAborted (the device gets an error reply). A JSON null
//    logs missing_message and returns false; no transaction is opened.
// 2. Writing: opens one transaction on the call's connection, writes, commits,
//    logs the commit line (when not empty), "Processo Finalizado." and the
//    closing dashes, and returns true. On any failure (the connection, the
//    writing, the commit): calls undo_files, logs "Erro: " + the error text
//    and the closing dashes, rolls back and returns false.
bool run_upload(remote::CallContext& context, const UploadSteps& steps);

// The same for a JSON argument that marshals a List (see transfer::from_json).
template <transfer::TransferClass List>
bool run_upload(remote::CallContext& context, const boost::json::value& json,
                const UploadTexts& texts, const WriteList<List>& write,
                const UndoFiles& undo_files = {}) {
  std::unique_ptr<List> list;
  return run_upload(context,
                    UploadSteps{
                        texts,
                        [&] {
                          list = transfer::from_json<List>(json);
                          return list != nullptr;
                        },
                        [&](db::Connection& connection) { return write(connection, *list); },
                        undo_files,
                    });
}

}  // namespace services::upload
