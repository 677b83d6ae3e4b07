#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "remote/sent_documents.h"

namespace db {
class Connection;
}

namespace remote {

// Settings that published methods read; filled once at start-up, read-only after.
struct ServiceOptions {
  // The program folder (--home): LOG, Imagem_Mobile, Relatorio, Erro_imagem and
  // Uploads_pendentes (upload_journal.h) live under it.
  std::filesystem::path program_folder;
  // Prefix mappings applied to every path read from the ERP database
  // (for example "\\SERVIDOR\Imagens\" → "/srv/imagens/"), first match wins.
  std::vector<std::pair<std::string, std::string>> path_mappings;
  // Key text handed to the ERP's CRIPT function; it must match the database's.
  // The default is the key the ERP ships with.
  std::string cript_key = "KBNVOL-ZEUGA";
  // The largest picture an upload stores, in decoded bytes; a larger one is
  // refused on its own and the rest of the upload goes on.
  std::uint64_t picture_limit = 20 * 1024 * 1024;
};

// What a published method works with during one call: the session module as
// the method sees it. Implemented by the session module; tests provide fakes.
class CallContext {
 public:
  virtual ~CallContext() = default;

  // The database connection of this call, leased from the pool on first use and
  // returned when the call ends. Throws db::DatabaseError when none can be had.
  virtual db::Connection& connection() = 0;

  // The session module's log line (screen " - Msg: ", file " - Erro: ").
  virtual void log(const std::string& text) = 0;

  virtual const ServiceOptions& options() const = 0;

  // The session's memory of the documents its last order-history download
  // sent. It belongs to the context, so the session module keeps it from call
  // to call for as long as its session lives, and no two sessions share it.
  SentDocuments& sent_documents() { return sent_documents_; }

 private:
  SentDocuments sent_documents_;
};

}  // namespace remote
